// Movers, animators and contact sounds on their fixture scenes: the sliding targets on each axis,
// the pond duck that turns once at each end, the duck line, the turners, the intro curtain that
// plays once per process, the flip-book, the removal volume and the props that sound when hit.
#include "PropsFixtures.h"

#include "platform/log/Log.h"
#include "props/spriteAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace propstest;

namespace {

constexpr double kFrame = 1.0 / 30.0;

struct Movers : ::testing::Test {
    void SetUp() override { qe::clearLog(); }
};

float axisOf(qe::Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Adds a step recorder for `target` at the end of the scene, so it runs after the movers.
std::function<void(Json&)> recording(const std::vector<std::string>& targets) {
    return [targets](Json& s) {
        for (auto& t : targets)
            s["objects"].push_back(
                Json{{"name", "Rec_" + t}, {"components", {{"stepRecorder", {{"target", t}}}}}});
    };
}

const std::vector<stepRecorder::Sample>& samplesOf(PropsWorld& p, const std::string& target) {
    return p.obj("Rec_" + target)->get<stepRecorder>()->samples;
}

bool sameTurn(qe::Quat a, qe::Quat b, float tol = 1e-4f) {
    return std::fabs(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) - 1.0f) < tol;
}

} // namespace

// Each slider moves only along its axis (vertical is z, up is y), half its reach per physics step,
// first towards the negative end; it swings from start - 5 to start + 5, overshooting each limit by
// less than one step before it turns.
TEST_F(Movers, ObjMoveHelperSwingsAlongItsAxis) {
    struct Case {
        const char* name;
        int axis;
        float perStep;
    };
    const Case cases[] = {
        {"SliderX", 0, 0.025f}, {"SliderZ", 2, 0.025f}, {"SliderY", 1, 0.025f}, {"SliderFast", 0, 0.05f}};
    PropsWorld p;
    std::vector<std::string> names;
    for (auto& c : cases)
        names.push_back(c.name);
    ASSERT_TRUE(p.load("movers.json", recording(names)));
    p.runTo(14.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& s = samplesOf(p, c.name);
        ASSERT_GT(s.size(), 600u);
        qe::Vec3 start = s[0].position;
        start = start - qe::Vec3{c.axis == 0 ? -c.perStep : 0, c.axis == 1 ? -c.perStep : 0,
                                 c.axis == 2 ? -c.perStep : 0}; // where it stood before the first step
        float from = axisOf(start, c.axis);
        size_t lowestAt = 0, highestAt = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            for (int other = 0; other < 3; ++other) {
                if (other != c.axis) {
                    ASSERT_EQ(axisOf(s[i].position, other), axisOf(start, other));
                }
            }
            if (i) {
                ASSERT_NEAR(std::fabs(axisOf(s[i].position - s[i - 1].position, c.axis)), c.perStep, 1e-4f);
            }
            if (axisOf(s[i].position, c.axis) < axisOf(s[lowestAt].position, c.axis)) lowestAt = i;
            if (axisOf(s[i].position, c.axis) > axisOf(s[highestAt].position, c.axis)) highestAt = i;
        }
        float lowest = axisOf(s[lowestAt].position, c.axis);
        float highest = axisOf(s[highestAt].position, c.axis);
        EXPECT_LT(lowest, from - 5.0f);
        EXPECT_GT(lowest, from - 5.0f - c.perStep - 1e-3f);
        EXPECT_GT(highest, from + 5.0f);
        EXPECT_LT(highest, from + 5.0f + c.perStep + 1e-3f);
        EXPECT_LT(lowestAt, highestAt) << "down first";
    }
}

// The pond duck swims along x at 0.05 per step and turns round exactly once each time it passes an
// end: the step after it is found beyond maxX or minX, and never twice in a row.
TEST_F(Movers, DuckMoveHelperTurnsOnceAtEachEnd) {
    PropsWorld p;
    ASSERT_TRUE(p.load("ducks.json", recording({"Duck"})));
    p.runTo(12.0);
    const auto& s = samplesOf(p, "Duck");
    ASSERT_GT(s.size(), 500u);
    EXPECT_LT(s[0].position.x, 0.3f) << "it starts towards minX";
    std::vector<int> ends; // -1 at minX, 1 at maxX, in order
    for (size_t i = 1; i < s.size(); ++i) {
        float before = s[i - 1].position.x;
        bool beyond = before > 2.0f || before < -2.0f;
        bool turned = !sameTurn(s[i].rotation, s[i - 1].rotation);
        ASSERT_EQ(turned, beyond) << "step " << i << " at x " << before;
        ASSERT_NEAR(std::fabs(s[i].position.x - before), 0.05f, 1e-4f);
        if (turned) {
            ends.push_back(before > 2.0f ? 1 : -1);
            // Half a turn about its own y axis: it now faces the other way.
            qe::Vec3 f0 = s[i - 1].rotation.rotate({1, 0, 0});
            qe::Vec3 f1 = s[i].rotation.rotate({1, 0, 0});
            EXPECT_NEAR(f0.dot(f1), -1.0f, 1e-4f);
        }
    }
    ASSERT_GE(ends.size(), 4u);
    EXPECT_EQ(ends[0], -1);
    for (size_t k = 1; k < ends.size(); ++k)
        EXPECT_EQ(ends[k], -ends[k - 1]) << "the ends take turns";
}

// A duck as the scene starts and one every 3 s after, named duck_0, duck_1, ...: at the start
// point, turned by (-180, 90, 0) in its own frame, sliding along x at 4 (an impulse of 4 on a body
// of mass 1). The removal volume at the end of the line takes each of them, and the crate.
TEST_F(Movers, DuckMoveLineHelperSendsNumberedDucks) {
    PropsWorld p;
    ASSERT_TRUE(p.load("ducks.json"));
    qe::GameObject* first = p.obj("duck_0");
    ASSERT_NE(first, nullptr) << "the first duck goes at once";
    EXPECT_NEAR(first->position().x, -3.5f, 0.2f);
    EXPECT_NEAR(first->position().z, -2.0f, 1e-3f);
    EXPECT_TRUE(sameTurn(first->rotation(), qe::Quat::euler({-180, 90, 0}), 1e-3f));
    qe::Vec3 v = first->body->velocity();
    EXPECT_NEAR(v.x, 4.0f, 0.01f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);

    std::vector<double> appeared{0.0};
    while (p.sinceStart() < 7.0) {
        p.frames(1);
        std::string next = "duck_" + std::to_string(appeared.size());
        if (p.obj(next)) appeared.push_back(p.sinceStart());
        if (p.sinceStart() > 2.5 && p.sinceStart() < 2.6) {
            EXPECT_EQ(p.obj("duck_0"), nullptr) << "taken by the removal volume";
            EXPECT_EQ(p.obj("Crate"), nullptr) << "whatever its name";
        }
    }
    ASSERT_EQ(appeared.size(), 3u);
    EXPECT_NEAR(appeared[1], 3.0, kFrame + 1e-6);
    EXPECT_NEAR(appeared[2], 6.0, kFrame + 1e-6);
    EXPECT_NE(p.obj("duck_2"), nullptr);
    EXPECT_NE(p.obj("Channel"), nullptr);
}

// The wheel turns about its own z axis at 50 degrees a second and the leaner about its own x axis
// at 1 degree a second the negative way, every frame by the frame's time.
TEST_F(Movers, TurnersTurnAtTheirRate) {
    struct Case {
        const char* name;
        qe::Vec3 axis;
        float degreesPerSecond;
    };
    PropsWorld p;
    ASSERT_TRUE(p.load("turners.json"));
    p.runTo(5.0);
    double turning = p.sinceStart() + kFrame; // the first frame's update turned too
    for (const Case& c : {Case{"Wheel", {0, 0, 1}, 50}, Case{"Leaner", {1, 0, 0}, -1}}) {
        SCOPED_TRACE(c.name);
        qe::Quat want = qe::Quat::axisAngle(c.axis, static_cast<float>(c.degreesPerSecond * turning));
        EXPECT_TRUE(sameTurn(p.obj(c.name)->rotation(), want, 1e-4f));
    }
}

// The rocker turns the negative way first at 25 degrees a second and swings between the z parts
// -0.3 and +0.3 of its rotation, overshooting by less than one frame's turn.
TEST_F(Movers, ObjTurnHelperWithLimitRocksBetweenItsLimits) {
    PropsWorld p;
    ASSERT_TRUE(p.load("turners.json"));
    std::vector<float> z;
    while (p.sinceStart() < 8.0) {
        p.frames(1);
        z.push_back(p.obj("Rocker")->rotation().z);
    }
    EXPECT_LT(z[0], 0.0f);
    auto lo = std::min_element(z.begin(), z.end());
    auto hi = std::max_element(z.begin(), z.end());
    float perFrame = std::sin(25.0f * static_cast<float>(kFrame) * 3.14159265f / 360.0f) + 1e-4f;
    EXPECT_LT(*lo, -0.3f);
    EXPECT_GT(*lo, -0.3f - perFrame);
    EXPECT_GT(*hi, 0.3f);
    EXPECT_LT(*hi, 0.3f + perFrame);
    EXPECT_LT(lo, hi) << "negative way first";
}

// Two scenes with the curtain, one after the other: the first holds it closed for a second, parts
// the halves by `speed` per physics step for three seconds and removes it; the second removes its
// curtain at once and nothing moves.
TEST_F(Movers, IntroSmoothMovePlaysOncePerProcess) {
    PropsWorld p;
    ASSERT_TRUE(p.load("intro.json"));
    EXPECT_FALSE(utilityEngine::needShowIntro());
    qe::GameObject* left = p.w.rt->findPath("IntroCanvas/Left");
    qe::GameObject* right = p.w.rt->findPath("IntroCanvas/Right");
    p.runTo(0.95);
    EXPECT_EQ(left->rect->anchoredPosition.x, 0.0f);
    std::uint64_t stepsBefore = p.w.rt->fixedStepCount;
    double removedAt = -1;
    float lastLeft = 0, lastRight = 0;
    std::uint64_t lastSteps = 0;
    while (p.sinceStart() < 5.0 && removedAt < 0) {
        lastLeft = left->rect->anchoredPosition.x;
        lastRight = right->rect->anchoredPosition.x;
        lastSteps = p.w.rt->fixedStepCount;
        p.frames(1);
        if (!p.obj("IntroCanvas")) removedAt = p.sinceStart();
    }
    EXPECT_NEAR(removedAt, 4.0, 3 * kFrame);
    EXPECT_EQ(lastLeft, -lastRight);
    // About three seconds of steps at 10 each; the odd step at either end depends on the frames.
    float steps = static_cast<float>(lastSteps - stepsBefore);
    EXPECT_LE(-lastLeft, 10.0f * steps);
    EXPECT_NEAR(-lastLeft, 1500.0f, 40.0f);

    ASSERT_TRUE(p.load("intro.json")); // the next game scene
    EXPECT_EQ(p.obj("IntroCanvas"), nullptr) << "removed in its first frame";
    EXPECT_FALSE(utilityEngine::needShowIntro());
}

// Three pictures at 0.1 s: shown in order 0, 1, 2, 0, 1, ..., each for 0.1 s (a wait ends on the
// first frame at or after its time). A second loop on the same counter doubles the pace and keeps
// the order.
TEST_F(Movers, SpriteAnimationCyclesItsPictures) {
    PropsWorld p;
    ASSERT_TRUE(p.load("sprites.json"));
    qe::Image* image = p.w.rt->findPath("HUD/Flip")->image.get();
    const std::vector<std::string> order = {"countdown_3", "countdown_2", "countdown_1"};
    auto indexOf = [&](const std::string& pic) {
        return static_cast<int>(std::find(order.begin(), order.end(), pic) - order.begin());
    };
    auto watch = [&](double until, std::vector<double>& changes) {
        std::string shown = image->picture;
        while (p.sinceStart() < until) {
            p.frames(1);
            if (image->picture == shown) continue;
            ASSERT_EQ(indexOf(image->picture), (indexOf(shown) + 1) % 3) << "in order";
            shown = image->picture;
            changes.push_back(p.sinceStart());
        }
    };
    EXPECT_EQ(image->picture, "countdown_3");
    std::vector<double> one;
    watch(3.0, one);
    ASSERT_GE(one.size(), 20u);
    for (size_t k = 1; k < one.size(); ++k) {
        EXPECT_GE(one[k] - one[k - 1], 0.1 - 1e-6);
        EXPECT_LT(one[k] - one[k - 1], 0.1 + kFrame + 1e-6);
    }
    p.obj("Flipper")->get<spriteAnimation>()->playAnimation();
    std::vector<double> two;
    watch(6.0, two);
    EXPECT_GE(two.size(), one.size() * 3 / 2);
}

// The bell rings the shared sound player's sound for a ball and not for a pebble; the drum plays
// its clip on its own source for each name that begins with one of its prefixes.
TEST_F(Movers, ContactSoundsPlayForTheirNames) {
    struct Case {
        const char* label;
        std::function<void(Json&)> edit;
        int metal;
        int pinpon;
        bool sceneError;
    };
    auto drum = [](Json& s) -> Json& { return (*objectAt(s, "Drum"))["components"]; };
    const Case cases[] = {
        {"as the scene is", [](Json&) {}, 1, 2, false},
        {"ducks only", [&](Json& s) { drum(s)["hitObjSound"]["items"] = {"duck_"}; }, 1, 1, false},
        {"an empty prefix",
         [&](Json& s) {
             drum(s)["hitObjSound"]["items"] = {"", "BALL_"};
         },
         1, 3, false},
        {"no prefixes", [&](Json& s) { drum(s)["hitObjSound"]["items"] = Json::array(); }, 1, 0, false},
        {"no audio source", [&](Json& s) { drum(s).erase("audio"); }, 1, 0, true},
        {"a silent bell", [](Json& s) { (*objectAt(s, "Bell"))["components"]["objSound"]["enumSound"] = -1; },
         0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qe::clearLog();
        PropsWorld p;
        ASSERT_TRUE(p.load("contact_sounds.json", c.edit));
        p.runTo(3.0);
        EXPECT_EQ(p.playedCount("15_metal"), c.metal);
        EXPECT_EQ(p.playedCount("21_pinpon"), c.pinpon);
        bool logged = false;
        for (auto& line : qe::logLines())
            logged = logged || line.rfind("SS! scene error: 'Drum'", 0) == 0;
        EXPECT_EQ(logged, c.sceneError);
    }
}
