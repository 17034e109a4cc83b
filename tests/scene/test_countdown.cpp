// The start countdown on the fixture game scene: pictures, sounds and the pause it holds in a
// multiplayer game; nothing but a removed panel in other games.
#include "GameSceneWorld.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// Sounds played from t0 on, with times relative to it. The small slack keeps a sound played
// exactly at t0 despite rounding.
std::vector<std::pair<std::string, double>> soundsSince(const qe::Runtime& rt, double t0) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& p : rt.audio.played)
        if (p.time >= t0 - 1e-9) out.push_back({p.name, p.time - t0});
    return out;
}

} // namespace

TEST(StartCountdown, MultiplayerShowsThreePicturesThenTheWhistle) {
    GameSceneWorld g;
    g.enter(Mode::multiplayer);
    g.w.frames(1);
    // Taken after the scene's first frame; every time below counts from here.
    double start = g.now();
    EXPECT_TRUE(gameEndEngine::paused());
    EXPECT_TRUE(g.shown("HUD/CountdownPanel"));
    EXPECT_FALSE(g.shown("HUD/ButtonPlay"));
    EXPECT_FALSE(g.shown("HUD/ButtonPause"));

    // What is on the panel at moments between the steps.
    struct Look {
        double at;
        const char* picture; // "" for none
        bool paused;
    };
    // Moments sit clear of the changes: 1.3 comes before the first sound at 1.5 and 2.0 after it,
    // while 5.7 follows the whistle at 5.5, when the pause has ended but "One" still shows. Keep
    // them ascending, since game time only runs forward.
    const Look looks[] = {{0.5, "", true},    {1.3, "", true},    {2.0, "Three", true}, {2.7, "", true},
                          {3.5, "Two", true}, {5.0, "One", true}, {5.7, "One", false}};
    for (const Look& l : looks) {
        g.runUntil([&] { return g.now() >= start + l.at; }, 10);
        // An empty picture matches no name, so all three must be hidden.
        for (const char* name : {"Three", "Two", "One"})
            EXPECT_EQ(g.shown(std::string("HUD/CountdownPanel/") + name), std::string(name) == l.picture)
                << name << " at " << l.at;
        EXPECT_EQ(gameEndEngine::paused(), l.paused) << "at " << l.at;
    }
    g.runUntil([&] { return g.now() >= start + 6.0 + 2 * kFrame; }, 10);
    EXPECT_EQ(g.at("HUD/CountdownPanel"), nullptr) << "the panel goes at 6.0 seconds";

    auto sounds = soundsSince(*g.w.rt, start);
    const std::pair<const char*, double> want[] = {
        {"00_menu", 1.5}, {"00_menu", 3.0}, {"00_menu", 4.5}, {"04_whistle", 5.5}};
    // Stops before the loop could index past the end, and also catches extra sounds.
    ASSERT_EQ(sounds.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sounds[i].first, want[i].first);
        // A sound can start only on a frame, so it may be up to one frame off.
        EXPECT_NEAR(sounds[i].second, want[i].second, kFrame + 1e-6) << sounds[i].first;
    }
}

TEST(StartCountdown, OtherGamesRemoveThePanelAtOnce) {
    for (Mode mode : {Mode::competition, Mode::practice}) {
        GameSceneWorld g;
        g.enter(mode);
        g.w.frames(1);
        EXPECT_EQ(g.at("HUD/CountdownPanel"), nullptr);
        EXPECT_TRUE(g.shown("HUD/ButtonPlay"));
        EXPECT_TRUE(g.shown("HUD/ButtonPause"));
        EXPECT_FALSE(gameEndEngine::paused());
        // Seven seconds outlasts the 6.0 second countdown, so a sound from one still running would
        // be caught.
        g.w.run->runFor(7);
        EXPECT_TRUE(soundsSince(*g.w.rt, 0).empty());
    }
}
