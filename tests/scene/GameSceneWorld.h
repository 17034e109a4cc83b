#pragma once
// A game scene on the real runtime: the survivors of the splash (run manager, sound player, text
// provider) in a first scene, a run built for the mode under test, then the fixture game scene with
// its ball, basket, throw controller, scoreboard, clock and countdown. What the scene shares with
// other scenes starts from the defaults of the world's own game session.
#include "platform/core/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "run/utilityEngine.h"
#include "scene/gameEndEngine.h"
#include "scene/multiEndEngine.h"
#include "scene/playEngine.h"
#include "scene/scoreBoardEngine.h"
#include "scene/soundsEngine.h"
#include "services/adManager.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace scenetest {

// Stands in for the scene's scoring trigger: each ball that drops into the volume scores once.
class fixturePoint : public qe::Behaviour {
public:
    std::set<std::string> counted;
    static void describe(qe::Describer&) {}
    void onTriggerEnter(qe::GameObject& other) override {
        if (other.name.rfind("BALL_", 0) != 0 || !counted.insert(other.name).second) return;
        ++scoreBoardEngine::score();
        if (soundsEngine* s = soundsEngine::Instance()) s->PlayValidSound();
    }
};

inline const qe::ClassRegistry& registry() {
    static const qe::ClassRegistry r =
        qetest::gameRegistryWith([](qe::ClassRegistry& own) { own.add<fixturePoint>("fixturePoint"); });
    return r;
}

enum class Mode { competition, practice, multiplayer };

inline const char* const kSurvivors = R"(
    {"name": "Run", "components": {"utilityEngine": {}}},
    {"name": "Sounds", "components": {"audio": {}, "soundsEngine": {}}},
    {"name": "Language", "components": {"languageManager": {}}})";

// Where swipes start: the middle of the lower screen, away from the HUD's buttons.
inline constexpr qe::Vec2 kSwipeFrom{540, 400};

struct GameSceneWorld {
    qetest::TestWorld w{registry()};
    utilityEngine* run = nullptr;

    GameSceneWorld() {
        namespace fs = std::filesystem;
        const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(std::string(QUINDLE_TEST_FIXTURES) + "/scenes", w.content + "/scenes", opts);
        fs::copy(std::string(QUINDLE_TEST_FIXTURES) + "/templates", w.content + "/templates", opts);
        fs::copy(std::string(QUINDLE_SOURCE_CONTENT) + "/i18n", w.content + "/i18n", opts);
        w.rt->settings->setInt("GAMELANGUAGE", 0); // English whatever the machine's language
        EXPECT_TRUE(w.load(kSurvivors, "boot.json").ok);
        w.frames(1);
        run = utilityEngine::Instance();
    }
    GameSceneWorld(const GameSceneWorld&) = delete;
    GameSceneWorld& operator=(const GameSceneWorld&) = delete;

    // Builds a one-game run of the mode and loads the game scene; the scene starts in the next frame.
    void enter(Mode mode, int competitionTarget = 16, int competitionTurn = 0) {
        buildRun(mode, competitionTarget, competitionTurn);
        enterLoaded();
    }

    // A one-game run of the mode: a competition turn with the given target, practice of game 3, or a
    // three-game match.
    void buildRun(Mode mode, int competitionTarget, int competitionTurn) {
        ASSERT_NE(run, nullptr);
        switch (mode) {
        case Mode::competition:
            run->startGame();
            run->currentGame = competitionTurn;
            run->gameList[competitionTurn].target = competitionTarget;
            break;
        case Mode::practice:
            run->startPracticeGame(3);
            break;
        case Mode::multiplayer:
            ASSERT_TRUE(run->startMultiGame(41, "rival", 2, 1, "3-4-5"));
            break;
        }
    }
    void enterLoaded() {
        qe::LoadResult r = w.rt->loadSceneFileNow(w.content + "/scenes/basket_fixture.json");
        ASSERT_TRUE(r.ok) << r.error;
    }

    playEngine* thrower() const { return w.rt->findBehaviour<playEngine>(); }
    qe::GameObject* at(const std::string& path) const { return w.rt->findPath(path); }
    std::string text(const std::string& path) const {
        qe::GameObject* o = at(path);
        return o && o->text ? o->text->value : "<none>";
    }
    bool shown(const std::string& path) const {
        qe::GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    double now() const { return w.rt->time; }

    // Frames until cond holds, for at most `seconds` of game time; false if it never did.
    bool runUntil(const std::function<bool()>& cond, double seconds) {
        double end = now() + seconds;
        while (!cond()) {
            if (now() > end) return false;
            w.frames(1);
        }
        return true;
    }
    // Frames until a ball waits at the start point; false if none came within `seconds`.
    bool untilReady(double seconds = 10) {
        return runUntil([this] { return thrower() && thrower()->gameStatus == GAME_STATUS::PLAYING; },
                        seconds);
    }
    void swipe(float dx, float dy) { w.run->swipe(kSwipeFrom, {kSwipeFrom.x + dx, kSwipeFrom.y + dy}); }
    qe::GameObject* ball(int n) const { return w.rt->find("BALL_" + std::to_string(n)); }
};

} // namespace scenetest
