#pragma once
// A headless game for the game-end tests: the splash's survivors (tests/fixtures/gameend/boot.json),
// the fixture game scene (game.json) behind every game build index 7..96, and a stand-in scene behind
// every other index. The shipped content folder serves the sounds and the dictionaries.
//
// The fixture scene needs two small test behaviours: a scoring volume (until the real triggers are
// on this branch) and a watch that notes the physics step at which it first sees the game over.
#include "services/ServiceWorld.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "practice/practiceEngine.h"
#include "run/utilityEngine.h"
#include "scene/gameEndEngine.h"
#include "scene/multiEndEngine.h"
#include "scene/playEngine.h"
#include "scene/scoreBoardEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace getest {

// Adds `points` to the score for each thrown object ("BALL_...") that enters, once per name, and
// clears the object away a second later.
class fixtureScoreVolume : public qe::Behaviour {
public:
    int points = 1;
    float removeDelay = 1.0f;
    std::vector<std::string> counted;
    std::uint64_t lastStep = 0; // the physics step of the last point

    static void describe(qe::Describer& d) {
        d.field("points", &fixtureScoreVolume::points);
        d.field("removeDelay", &fixtureScoreVolume::removeDelay);
    }
    void onTriggerEnter(qe::GameObject& other) override {
        if (other.name.rfind("BALL_", 0) != 0) return;
        if (std::find(counted.begin(), counted.end(), other.name) != counted.end()) return;
        counted.push_back(other.name);
        scoreBoardEngine::score() += points;
        lastStep = runtime().fixedStepCount;
        runtime().destroy(&other, removeDelay);
    }
};

// Placed after the game end: the first physics step at which it sees the score at the target, and
// the first at which it sees the game over.
class fixtureStepWatch : public qe::Behaviour {
public:
    std::uint64_t targetSeenStep = 0;
    std::uint64_t gameOverStep = 0;
    static void describe(qe::Describer&) {}
    void fixedUpdate() override {
        if (!targetSeenStep && scoreBoardEngine::target() > 0 && scoreBoardEngine::isGameWin())
            targetSeenStep = runtime().fixedStepCount;
        if (!gameOverStep && gameEndEngine::isGameOver()) gameOverStep = runtime().fixedStepCount;
    }
};

inline const qe::ClassRegistry& registry() {
    static const qe::ClassRegistry r = qetest::gameRegistryWith([](qe::ClassRegistry& own) {
        own.add<fixtureScoreVolume>("fixtureScoreVolume");
        own.add<fixtureStepWatch>("fixtureStepWatch");
    });
    return r;
}

inline std::string fixture(const std::string& name) {
    return std::string(QUINDLE_TEST_FIXTURES) + "/gameend/" + name;
}

struct GameEndWorld {
    qetest::TestWorld w{registry(), QUINDLE_SOURCE_CONTENT};
    std::vector<int> loaded; // build indexes loaded, in order

    // `settings` are written before the survivors wake, as a player's stored values would be.
    explicit GameEndWorld(const std::vector<std::pair<std::string, int>>& settings = {},
                          const std::vector<std::pair<std::string, std::string>>& texts = {}) {
        qe::clearLog();
        w.rt->settings->setInt("GAMELANGUAGE", 0);
        for (auto& [k, v] : settings)
            w.rt->settings->setInt(k, v);
        for (auto& [k, v] : texts)
            w.rt->settings->setString(k, v);
        for (int i = 0; i <= 98; ++i)
            w.rt->setBuildEntry(i, fixture(i >= 7 && i <= 96 ? "game.json" : "standin.json"));
        w.rt->onSceneLoaded = [this](int index) { loaded.push_back(index); };
        EXPECT_TRUE(w.rt->loadSceneFileNow(fixture("boot.json")).ok) << w.rt->lastLoad.error;
        w.frames(1);
        // The games service records only for a signed-in player; the boot scene signs in.
        w.run->runFor(1.0);
        EXPECT_TRUE(leaderboardManager::isloged());
    }

    utilityEngine& run() { return *utilityEngine::Instance(); }
    qe::Runtime& rt() { return *w.rt; }
    gameEndEngine& end() { return *w.rt->findBehaviour<gameEndEngine>(); }
    playEngine& thrower() { return *w.rt->findBehaviour<playEngine>(); }
    qe::GameObject* obj(const std::string& path) { return w.rt->findPath(path); }
    bool shown(const std::string& path) {
        qe::GameObject* o = obj(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        qe::GameObject* o = obj(path);
        return o && o->text ? o->text->value : "<none>";
    }

    // Runs the frame that carries out a pending scene load, and the one that starts the scene.
    int settle() {
        w.frames(2);
        return w.rt->sceneIndex;
    }
    // Runs frames until `done` holds, for at most `seconds` of game time; whether it came.
    template <class F> bool runUntil(F done, double seconds) {
        double end = w.rt->time + seconds;
        while (!done()) {
            if (w.rt->time > end) return false;
            w.frames(1);
        }
        return true;
    }

    // One straight upward swipe, once the controller has a ball ready and input is open.
    bool throwStraight() {
        bool ready = runUntil(
            [&] {
                return thrower().gameStatus == GAME_STATUS::PLAYING && !gameEndEngine::paused() &&
                       !gameEndEngine::isGameOver();
            },
            10.0);
        if (!ready) return false;
        w.run->swipe({540, 500}, {540, 700});
        return true;
    }
    // Throws until the score reaches `points` (each straight throw scores one).
    bool scoreTo(int points) {
        while (scoreBoardEngine::score() < points)
            if (!throwStraight() || !runUntil(
                                        [&] {
                                            return scoreBoardEngine::score() >= points ||
                                                   thrower().gameStatus == GAME_STATUS::PLAYING;
                                        },
                                        5.0))
                return false;
        return true;
    }

    // A ball let go above a volume, as one still in flight at the end would arrive.
    void dropBall(const std::string& name, qe::Vec3 at) {
        qe::GameObject* tmpl = obj("BallTemplate");
        ASSERT_NE(tmpl, nullptr);
        qe::GameObject* b = w.rt->instantiate(*tmpl, at, qe::Quat::identity());
        ASSERT_NE(b, nullptr);
        b->name = name;
        b->body->setKinematic(false);
    }
    void dropIntoBasket(const std::string& name) { dropBall(name, {0, 1.5f, -2.5f}); }
    void dropIntoPenalty(const std::string& name) { dropBall(name, {6, 1.5f, 0}); }

    int played(const std::string& clip) const {
        int n = 0;
        for (auto& p : w.rt->audio.played)
            n += p.name == clip;
        return n;
    }
    std::vector<std::string> analytics(const std::string& name) const {
        std::vector<std::string> out;
        for (auto& a : w.rt->analytics)
            if (a.name == name) out.push_back(a.data);
        return out;
    }
    LocalAdNetwork& ads() { return ServiceHost::get()->ads(); }
    LocalGamesService* games() {
        ServiceHost* host = ServiceHost::find(*w.rt);
        return host ? host->gamesIfMade() : nullptr;
    }
    int bucks() const { return w.rt->settings->getInt("GAMEBUCKS", 0); }

    // Closes whatever house ad covers the game, as a player would.
    void closeInterstitial() {
        if (qe::GameObject* c = w.rt->find("AdInterstitialClose")) w.run->pressButton(*c);
    }
    // A button by its path in the scene, or by its name among the active objects.
    bool press(const std::string& path) {
        qe::GameObject* o = obj(path);
        if (!o) o = w.rt->find(path);
        if (!o || !o->activeInHierarchy() || !o->button) return false;
        w.run->pressButton(*o);
        return true;
    }
};

inline bool logHasPart(const std::string& part) {
    for (const auto& l : qe::logLines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

inline int logCount(const std::string& line) {
    const auto& l = qe::logLines();
    return static_cast<int>(std::count(l.begin(), l.end(), line));
}

} // namespace getest
