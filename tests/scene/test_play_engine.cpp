// The throw controller on the real runtime and real Bullet: launch vectors per style, the swipe
// limits and caps, the start delays, the reload, blocked input, start pose, spin and ads.
#include "GameSceneWorld.h"

#include "services/adManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace scenetest;

namespace {

constexpr float kBallMass = 4.0f;     // fixture_ball.json
constexpr double kFrame = 1.0 / 30.0; // game seconds per headless frame at time scale 2

void expectVec(qe::Vec3 got, qe::Vec3 want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

} // namespace

TEST(PlayEngineLaunch, EveryStyleMapsTheClampedSwipe) {
    struct Case {
        ThrowStyle style;
        bool noSide;
        qe::Vec3 want; // for x = 200, y = 400
    };
    const Case cases[] = {
        {ThrowStyle::normal, false, {-4, 6, -16}},      {ThrowStyle::normal, true, {-2, 6, -16}},
        {ThrowStyle::land, false, {-4, 4, -8}},         {ThrowStyle::land, true, {-4, 4, -8}},
        {ThrowStyle::direct, false, {-5, 0, -10}},      {ThrowStyle::direct, true, {-5, 0, -10}},
        {ThrowStyle::basket, false, {-4, 0, -12}},      {ThrowStyle::basket, true, {-2, 0, -12}},
        {ThrowStyle::directStay, false, {-4, 0, -8}},   {ThrowStyle::directStay, true, {-4, 0, -8}},
        {ThrowStyle::pinpon, false, {-4, 0, -8}},       {ThrowStyle::pinpon, true, {-2, 0, -8}},
        {ThrowStyle::bottle, false, {-4, 8, -8}},       {ThrowStyle::bottle, true, {-4, 8, -8}},
        {ThrowStyle::toy, false, {-4, 8, -13}},         {ThrowStyle::toy, true, {-4, 8, -13}},
        {static_cast<ThrowStyle>(8), false, {0, 0, 0}}, {static_cast<ThrowStyle>(-1), true, {0, 0, 0}},
    };
    for (const Case& c : cases)
        expectVec(playEngine::launchVector(c.style, 200, 400, c.noSide), c.want, 1e-4f,
                  "style " + std::to_string(static_cast<int>(c.style)) + (c.noSide ? " noSide" : ""));
}

TEST(PlayEngineLaunch, SwipeBecomesTheBallsMomentum) {
    struct Case {
        ThrowStyle style;
        bool noSide;
        qe::Vec2 swipe;
        qe::Vec3 impulse;
    };
    const Case cases[] = {
        {ThrowStyle::normal, false, {800, 300}, {-10, 4.5f, -16}}, // capped at 500 to the right
        {ThrowStyle::normal, false, {-800, 300}, {16, 4.5f, -16}}, // never capped to the left
        {ThrowStyle::normal, true, {800, 300}, {-5, 4.5f, -16}},
        {ThrowStyle::normal, false, {0, 1200}, {0, 15, -16}}, // 1000 up at most
        {ThrowStyle::basket, false, {0, 900}, {0, 0, -18}},   // 600 up at most in basket games
        {ThrowStyle::bottle, false, {0, 900}, {0, 18, -18}},  // other styles keep 1000
    };
    for (const Case& c : cases) {
        GameSceneWorld g;
        g.enter(Mode::practice);
        g.thrower()->throwing = c.style;
        g.thrower()->noSide = c.noSide;
        ASSERT_TRUE(g.untilReady());
        g.swipe(c.swipe.x, c.swipe.y);
        qe::GameObject* b = g.ball(0);
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->body->isKinematic());
        // No physics step has run since the throw, so velocity times mass is the impulse itself.
        expectVec(b->body->velocity() * kBallMass, c.impulse, 1e-3f,
                  "swipe " + std::to_string(c.swipe.x) + "," + std::to_string(c.swipe.y));
    }
}

TEST(PlayEngineSwipe, OnlyLongUpwardSwipesThrow) {
    struct Case {
        qe::Vec2 swipe;
        bool throws;
    };
    const Case cases[] = {
        {{0, 60}, false},   {{0, 100}, false},  {{0, 101}, true},   {{400, 95}, false},
        {{0, -300}, false}, {{-30, 101}, true}, {{900, 101}, true},
    };
    for (const Case& c : cases) {
        GameSceneWorld g;
        g.enter(Mode::practice);
        ASSERT_TRUE(g.untilReady());
        g.swipe(c.swipe.x, c.swipe.y);
        std::string what = "swipe " + std::to_string(c.swipe.x) + "," + std::to_string(c.swipe.y);
        EXPECT_EQ(scoreBoardEngine::shootedCount(), c.throws ? 1 : 0) << what;
        EXPECT_EQ(g.thrower()->gameStatus, c.throws ? GAME_STATUS::WAITING : GAME_STATUS::PLAYING) << what;
        EXPECT_EQ(g.ball(0)->body->isKinematic(), !c.throws) << what;
        EXPECT_TRUE(g.thrower()->canTouch) << what;
    }
}

TEST(PlayEngineReload, NextBallTwoSecondsAfterTheThrowCarriesTheNewCount) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    ASSERT_TRUE(g.untilReady());
    g.swipe(0, 400);
    double thrownAt = g.now();
    ASSERT_EQ(scoreBoardEngine::shootedCount(), 1);

    // A swipe while the thrown ball is in the air does nothing.
    g.w.frames(15);
    g.swipe(0, 400);
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 1);
    EXPECT_EQ(g.ball(1), nullptr);

    ASSERT_TRUE(g.untilReady());
    double readyAt = g.now();
    EXPECT_GE(readyAt - thrownAt, 2.0 - 1e-6);
    EXPECT_LE(readyAt - thrownAt, 2.0 + 2 * kFrame);
    qe::GameObject* next = g.ball(1);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->body->isKinematic());
    expectVec(next->position(), g.at("StartPoint")->position(), 1e-5f, "ready at the start point");
    EXPECT_NE(g.ball(0), nullptr) << "the thrown ball stays until a trigger removes it";

    g.swipe(-100, 300);
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 2);
    EXPECT_FALSE(next->body->isKinematic());
}

TEST(PlayEngineStart, NoInputBeforeTheStartDelay) {
    struct Case {
        Mode mode;
        double delay;
        const char* name;
    };
    const Case cases[] = {{Mode::competition, 6.0, "competition"},
                          {Mode::practice, 2.0, "practice"},
                          {Mode::multiplayer, 6.0, "multiplayer"}};
    for (const Case& c : cases) {
        GameSceneWorld g;
        g.enter(c.mode);
        g.w.frames(1);
        double start = g.now();
        // Just before the delay: nothing to throw yet, and the swipe is forgotten.
        g.runUntil([&] { return g.now() >= start + c.delay - 0.3; }, 10);
        g.swipe(0, 400);
        EXPECT_EQ(scoreBoardEngine::shootedCount(), 0) << c.name;
        EXPECT_EQ(g.ball(0), nullptr) << c.name;

        ASSERT_TRUE(g.untilReady()) << c.name;
        EXPECT_GE(g.now() - start, c.delay - 1e-6) << c.name;
        EXPECT_LE(g.now() - start, c.delay + 2 * kFrame) << c.name;
        g.swipe(0, 400);
        EXPECT_EQ(scoreBoardEngine::shootedCount(), 1) << c.name;
    }
}

TEST(PlayEngineInput, IgnoredWhilePausedOrAfterTheGameIsOver) {
    struct Case {
        bool& (*flag)();
        const char* name;
    };
    const Case cases[] = {{&gameEndEngine::paused, "paused"}, {&gameEndEngine::isGameOver, "game over"}};
    for (const Case& c : cases) {
        GameSceneWorld g;
        g.enter(Mode::practice);
        ASSERT_TRUE(g.untilReady());
        c.flag() = true;
        g.swipe(0, 400);
        g.w.frames(30);
        EXPECT_EQ(scoreBoardEngine::shootedCount(), 0) << c.name;
        EXPECT_TRUE(g.ball(0)->body->isKinematic()) << c.name;
        c.flag() = false;
        g.swipe(0, 400);
        EXPECT_EQ(scoreBoardEngine::shootedCount(), 1) << c.name;
    }
}

// A throw is one press and its release, both while playing: a press cut off by a pause is
// forgotten, and a release whose press was not recorded (made before the ball was ready) is
// measured from nothing left over and throws nothing.
TEST(PlayEngineInput, OnlyTheReleaseOfAPressRecordedWhilePlayingThrows) {
    struct Case {
        const char* name;
        bool throwFirst; // one throw first, so the next press falls into the reload wait
    };
    for (const Case& c :
         {Case{"paused between press and release", false}, Case{"pressed while reloading", true}}) {
        GameSceneWorld g;
        g.enter(Mode::practice);
        ASSERT_TRUE(g.untilReady());
        int shots = 0;
        if (c.throwFirst) {
            g.swipe(0, 400);
            ASSERT_EQ(scoreBoardEngine::shootedCount(), ++shots);
            g.w.rt->queuePointerDown({540, 200}); // waiting for the next ball: not recorded
            g.w.frames(1);
            ASSERT_TRUE(g.untilReady());
        } else {
            g.w.rt->queuePointerDown({540, 200});
            g.w.frames(1);
            gameEndEngine::paused() = true;
            g.w.rt->queuePointerUp({540, 250});
            g.w.frames(1);
            gameEndEngine::paused() = false;
            g.w.rt->queuePointerDown({540, 900}); // a press and a short move: too short to throw
        }
        EXPECT_TRUE(g.thrower()->canTouch) << c.name;
        g.w.frames(1);
        g.w.rt->queuePointerUp({540, 950});
        g.w.frames(1);
        EXPECT_EQ(scoreBoardEngine::shootedCount(), shots) << c.name;
        // A whole swipe afterwards throws as ever.
        g.swipe(0, 400);
        EXPECT_EQ(scoreBoardEngine::shootedCount(), shots + 1) << c.name;
    }
}

TEST(PlayEngineReady, StartPoseSpinAndSound) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    g.thrower()->ballStartVector = {30, 45, 10};
    g.thrower()->shootRotate = true;
    ASSERT_TRUE(g.untilReady());
    qe::GameObject* b = g.ball(0);
    ASSERT_NE(b, nullptr);
    qe::Quat want = qe::Quat::euler({30, 45, 10});
    qe::Quat got = b->rotation();
    EXPECT_NEAR(std::abs(got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w), 1.0f, 1e-5f);

    g.swipe(0, 400);
    EXPECT_EQ(g.w.rt->audio.played.back().name, "20_ball");
    g.w.frames(1);
    float spin = b->body->angularVelocity().x;
    EXPECT_LT(spin, -1.0f) << "the torque turns the ball about the world's left axis";
    g.w.frames(5);
    EXPECT_LE(std::abs(b->body->angularVelocity().x), std::abs(spin) + 1e-4f)
        << "the torque acts for one step only";
}

TEST(PlayEngineReady, NoSpinWithoutShootRotate) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    ASSERT_TRUE(g.untilReady());
    g.swipe(0, 400);
    g.w.frames(1);
    EXPECT_NEAR(g.ball(0)->body->angularVelocity().magnitude(), 0.0f, 1e-4f);
}

TEST(PlayEngineReady, RemovedWaitingBallLeavesTheControllerWaiting) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    ASSERT_TRUE(g.untilReady());
    g.w.rt->destroy(g.ball(0));
    g.w.frames(1);
    g.swipe(0, 400);
    EXPECT_EQ(g.thrower()->gameStatus, GAME_STATUS::WAITING);
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 0);
    EXPECT_FALSE(g.untilReady(5));
}

TEST(PlayEngineStart, AdsForTheEndOfTheGameAreLoadedAtSceneStart) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    g.w.run->runFor(2.0); // the local network answers a load after one game second
    EXPECT_TRUE(adManager::isLoadedReward());
    EXPECT_TRUE(adManager::isLoadedInterstitial());
}

TEST(PlayEngineScoring, ABallSwipedIntoTheBasketScores) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    ASSERT_TRUE(g.untilReady());
    g.swipe(0, 520);
    ASSERT_TRUE(g.runUntil([] { return scoreBoardEngine::score() == 1; }, 3.0));
    g.w.frames(2);
    EXPECT_EQ(g.text("HUD/Score"), "1");
    // A swipe far to the side misses.
    ASSERT_TRUE(g.untilReady());
    g.swipe(500, 520);
    g.w.run->runFor(3.0);
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 2);
}
