// The game clock on the fixture game scene: when it starts, what it shows tick by tick, when time
// runs out, and that a pause or the end of the game stops it.
#include "GameSceneWorld.h"

#include "scene/timeTimer.h"

#include <gtest/gtest.h>

#include <map>

using namespace scenetest;

namespace {

constexpr double kFrame = 1.0 / 30.0;

struct ClockTrace {
    std::map<std::string, double> firstSeen; // displayed text -> game time it first appeared
    std::vector<std::string> order;          // texts in the order they appeared
    std::map<std::string, float> fillAt;     // bar fill while the text was first shown
    double timeOverAt = -1;
};

// Runs frames until time runs out (or `seconds` pass), noting each change of the display.
ClockTrace traceClock(GameSceneWorld& g, double seconds) {
    ClockTrace t;
    double end = g.now() + seconds;
    while (g.now() < end) {
        std::string shown = g.text("HUD/Clock");
        if (!t.firstSeen.count(shown)) {
            t.firstSeen[shown] = g.now();
            t.order.push_back(shown);
            t.fillAt[shown] = g.at("HUD/ClockBar")->image->fill;
        }
        if (gameEndEngine::isTimeOver()) {
            t.timeOverAt = g.now();
            break;
        }
        g.w.frames(1);
    }
    return t;
}

} // namespace

TEST(TimeTimer, CountsFromTheFirstThrowAndRunsOutAfter122Seconds) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    ASSERT_TRUE(g.untilReady());
    g.w.frames(30);
    EXPECT_EQ(g.text("HUD/Clock"), "60");
    g.swipe(0, 400);
    double startedAt = g.now();
    ClockTrace t = traceClock(g, 130);

    ASSERT_GT(t.timeOverAt, 0) << "time never ran out";
    EXPECT_NEAR(t.timeOverAt - startedAt, 122.0, kFrame + 1e-6);
    ASSERT_EQ(t.order.size(), 61u);
    for (int i = 0; i <= 60; ++i)
        EXPECT_EQ(t.order[60 - i], std::to_string(i));
    EXPECT_NEAR(t.timeOverAt - t.firstSeen["0"], 2.0, kFrame + 1e-6) << "0 stays up for one tick";
    EXPECT_NEAR(t.firstSeen["59"] - startedAt, 2.0, kFrame + 1e-6);
    EXPECT_FLOAT_EQ(t.fillAt["60"], 0.0f);
    EXPECT_FLOAT_EQ(t.fillAt["30"], 0.5f);
    EXPECT_FLOAT_EQ(t.fillAt["0"], 1.0f);

    // The clock has removed itself and left its last number.
    g.w.frames(2);
    EXPECT_EQ(g.at("HUD/Clock")->get<timeTimer>(), nullptr);
    EXPECT_EQ(g.text("HUD/Clock"), "0");
}

TEST(TimeTimer, WithoutAThrowACompetitionClockNeverRunsOut) {
    GameSceneWorld g;
    g.enter(Mode::competition, 16);
    gameEndEngine::isTimeOver() = true; // left over from an earlier game
    g.w.run->runFor(130);
    EXPECT_FALSE(gameEndEngine::isTimeOver());
    EXPECT_EQ(g.text("HUD/Clock"), "60");
    EXPECT_FLOAT_EQ(g.at("HUD/ClockBar")->image->fill, 0.0f);
    EXPECT_FALSE(g.at("HUD/Clock")->get<timeTimer>()->isTimerStart);
}

TEST(TimeTimer, MultiplayerClockStartsAtOnceBehindTheCountdown) {
    GameSceneWorld g;
    g.enter(Mode::multiplayer);
    g.w.frames(1);
    double sceneStart = g.now();
    EXPECT_TRUE(g.at("HUD/Clock")->get<timeTimer>()->isTimerStart);
    ClockTrace t = traceClock(g, 140);
    ASSERT_GT(t.timeOverAt, 0);
    EXPECT_NEAR(t.firstSeen["59"] - sceneStart, 8.0, kFrame + 1e-6);
    EXPECT_NEAR(t.timeOverAt - sceneStart, 128.0, kFrame + 1e-6);
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 0) << "no throw was needed";
}

TEST(TimeTimer, EndOfTheGameStopsTheClockWithoutTimeOver) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    ASSERT_TRUE(g.untilReady());
    g.swipe(0, 400);
    g.w.run->runFor(20.5); // ten ticks and a quarter
    EXPECT_EQ(g.text("HUD/Clock"), "50");
    gameEndEngine::isGameOver() = true;
    g.w.run->runFor(2.0);
    EXPECT_EQ(g.at("HUD/Clock")->get<timeTimer>(), nullptr);
    std::string last = g.text("HUD/Clock");
    EXPECT_EQ(last, "49") << "the tick that sees the game over still shows its number";
    g.w.run->runFor(150);
    EXPECT_FALSE(gameEndEngine::isTimeOver());
    EXPECT_EQ(g.text("HUD/Clock"), last);
}

TEST(TimeTimer, PauseFreezesTheClockAndTheBall) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    ASSERT_TRUE(g.untilReady());
    g.swipe(0, 400);
    g.w.run->runFor(4.1);
    std::string shown = g.text("HUD/Clock");
    qe::GameObject* b = g.ball(0);
    qe::Vec3 at = b->position();
    double time = g.now();

    // What the pause button does.
    gameEndEngine::paused() = true;
    g.w.rt->timeScale = 0;
    g.w.frames(600);
    EXPECT_EQ(g.text("HUD/Clock"), shown);
    EXPECT_EQ(b->position(), at);
    EXPECT_EQ(g.now(), time);
    g.swipe(0, 400);
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 1);

    gameEndEngine::paused() = false;
    g.w.rt->timeScale = 2.0f;
    g.w.run->runFor(2.0);
    EXPECT_EQ(g.text("HUD/Clock"), std::to_string(std::stoi(shown) - 1));
    EXPECT_NE(b->position(), at);
}
