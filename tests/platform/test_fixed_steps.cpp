// The fixed-step clock (steps per frame, the cap that keeps a stall from snowballing, the blend
// fraction), the runtime's frame on it, and the rotation blend the renderer uses.
#include "platform/core/FixedStepClock.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qetest;

namespace {

qe::FixedStepClock runtimeClock(int maxSteps = 10) {
    return qe::FixedStepClock{qe::Runtime::fixedDeltaTime, maxSteps};
}

// One frame as the runtime runs it: admit, add, take the steps.
int frame(qe::FixedStepClock& c, double gameSeconds, double* kept = nullptr) {
    double k = c.admit(gameSeconds);
    if (kept) *kept = k;
    c.add(k);
    int steps = 0;
    while (c.takeStep())
        ++steps;
    return steps;
}

} // namespace

// Without a blend, 60 Hz frames at time scale 2 (1/30 game second each, 5/3 of a step) take one and
// two steps in turn; the leftover is what the blend fraction reports.
TEST(FixedStepClock, SixtyHertzAtTimeScaleTwoAlternatesOneAndTwoSteps) {
    qe::FixedStepClock c = runtimeClock();
    int ones = 0, twos = 0, total = 0;
    for (int i = 0; i < 60; ++i) {
        int n = frame(c, 2.0 / 60);
        ASSERT_TRUE(n == 1 || n == 2) << "frame " << i << ": " << n;
        (n == 1 ? ones : twos)++;
        total += n;
        EXPECT_GE(c.blend(), 0.0f);
        EXPECT_LT(c.blend(), 1.0f);
        EXPECT_NEAR(c.blend(), c.accumulator / c.step, 1e-6);
    }
    EXPECT_EQ(total, 100); // one real second at time scale 2 is 2 game seconds
    EXPECT_EQ(ones, 20);
    EXPECT_EQ(twos, 40);
}

// A frame takes at most maxSteps steps; the whole steps beyond are dropped from the frame's time,
// the part of a step left over is kept for the blend.
TEST(FixedStepClock, LongFramesAreCappedAndTheRestDropped) {
    struct Case {
        const char* name;
        int maxSteps;
        double carried; // game seconds left over from earlier frames
        double gameSeconds;
        int steps;
        double kept;
    };
    const double s = qe::Runtime::fixedDeltaTime;
    const Case cases[] = {
        {"a 1/60 s frame at time scale 2", 10, 0, 2.0 / 60, 1, 2.0 / 60},
        {"the desktop's 0.1 s limit at time scale 2 fits the cap", 10, 0, 0.2, 10, 0.2},
        {"with most of a step carried over it still fits", 10, 0.9 * s, 0.2, 10, 0.2},
        {"a one second stall at time scale 2", 10, 0, 2.0, 10, 0.2},
        {"a stall keeps the part of a step it had", 10, 0.5 * s, 2.0, 10, 0.2},
        {"a 0.1 s frame at time scale 10", 10, 0, 1.0, 10, 0.2},
        {"no cap", 0, 0, 2.0, 100, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::FixedStepClock clock = runtimeClock(c.maxSteps);
        clock.accumulator = c.carried;
        double kept = 0;
        EXPECT_EQ(frame(clock, c.gameSeconds, &kept), c.steps);
        EXPECT_NEAR(kept, c.kept, 1e-6);
        EXPECT_NEAR(clock.accumulator, c.carried + kept - c.steps * s, 1e-9);
        EXPECT_LT(clock.accumulator, s);
        EXPECT_LT(clock.blend(), 1.0f);
        // The next ordinary frame goes on as usual: the stall has not piled up.
        EXPECT_LE(frame(clock, 2.0 / 60), 2);
    }
}

// Paused from inside a step, the time not yet stepped is forgotten.
TEST(FixedStepClock, ClearForgetsTheLeftover) {
    qe::FixedStepClock c = runtimeClock();
    frame(c, 0.03);
    ASSERT_GT(c.blend(), 0.0f);
    c.clear();
    EXPECT_EQ(c.blend(), 0.0f);
    EXPECT_EQ(frame(c, 0.019), 0);
}

// The runtime's frame runs on the clock: a stalled frame runs ten steps and its game time is
// what those steps cover, so timers and physics stay together; ordinary frames are unchanged.
TEST(FixedStepClock, RuntimeFrameCapsStepsAndGameTime) {
    journal().clear();
    TestWorld w(probeRegistry());
    ASSERT_TRUE(w.load(R"({"name": "A", "components": {"probe": {"tag": "a", "logSteps": true}}})").ok);
    w.frames(1);
    const double t0 = w.rt->time;
    const auto steps0 = w.rt->fixedStepCount;
    const double left = w.rt->stepClock.accumulator;
    w.rt->frame(1.0); // one real second: 2 game seconds, 100 steps' worth
    EXPECT_EQ(w.rt->fixedStepCount - steps0, 10u);
    EXPECT_EQ(countOf("a:fixed"), 1 + 10);
    EXPECT_NEAR(w.rt->time - t0, 10 * qe::Runtime::fixedDeltaTime, 1e-6);
    EXPECT_NEAR(w.rt->deltaTime, 10 * qe::Runtime::fixedDeltaTime, 1e-6);
    EXPECT_NEAR(w.rt->stepClock.accumulator, left, 1e-6);
    const double before = w.rt->time;
    w.frames(3); // 5 steps in 3 ordinary frames, as before the stall
    EXPECT_NEAR(w.rt->time - before, 3 * 2.0 / 60, 1e-9);
}

// The drawn rotation blend goes the short way and lands on both ends.
TEST(FixedStepClock, RotationBlendTakesTheShortWay) {
    struct Case {
        const char* name;
        qe::Quat a, b;
        float t;
        qe::Quat expected;
    };
    const qe::Quat y90 = qe::Quat::axisAngle({0, 1, 0}, 90);
    const qe::Quat flipped{-y90.x, -y90.y, -y90.z, -y90.w}; // the same turn
    const Case cases[] = {
        {"start", {}, y90, 0, {}},
        {"end", {}, y90, 1, y90},
        {"halfway", {}, y90, 0.5f, qe::Quat::axisAngle({0, 1, 0}, 45)},
        {"a negated end is the same turn", {}, flipped, 0.5f, qe::Quat::axisAngle({0, 1, 0}, 45)},
        {"no turn", y90, flipped, 0.3f, y90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qe::Quat q = qe::nlerp(c.a, c.b, c.t);
        float dot = q.x * c.expected.x + q.y * c.expected.y + q.z * c.expected.z + q.w * c.expected.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-6f);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-6f);
    }
}
