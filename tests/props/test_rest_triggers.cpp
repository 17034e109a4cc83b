// The rest family, the ball holder, the box shelf and the no-rest volume on real physics: balls
// fall onto the ground inside a volume and lie still there until pushed out or removed.
#include "TriggerFixtures.h"
#include "TriggerWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace triggertest;

namespace {

struct RestCase {
    const char* cls;
    const char* fields;
    bool removes; // the resting ball goes 2 s after it came to rest
};
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.cls << " " << c.fields;
}

const RestCase kRestCases[] = {
    {"stayValidTrigger", "{}", true},
    {"stayValidTrigger", R"({"needDestroy": false})", false},
    {"stayValidTriggerDestroy", "{}", true},
    {"stay2ValidTrigger", R"({"obj": "Thing", "maxScored": 5})", true},
    {"stay2ValidTrigger", R"({"obj": "Thing", "maxScored": 5, "needDestroy": false})", false},
    {"stayValidCanTrigger", R"({"basket": "Thing"})", true},
    {"stayValidCanTrigger", R"({"basket": "Thing", "needDestroy": false})", false},
};

// The fields with soundInValid set to the box sound.
std::string withInvalidSound(const std::string& fields) {
    return fields == "{}" ? R"({"soundInValid": 17})"
                          : fields.substr(0, fields.size() - 1) + R"(, "soundInValid": 17})";
}

class RestTest : public testing::TestWithParam<RestCase> {};

// Waits for the score to reach `score`; the time it did.
double waitForScore(TriggerWorld& p, int score) {
    EXPECT_TRUE(p.runUntilTrue([&] { return scoreBoardEngine::score() == score; })) << "score " << score;
    return p.now();
}

} // namespace

// A ball at rest scores once although the test repeats every physics step; removed inside the
// volume it keeps its point.
TEST_P(RestTest, RestingBallScoresOnceAndKeepsItWhenRemoved) {
    const RestCase& c = GetParam();
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Volume", c.cls, c.fields) + "," + marker("Thing") + "," + ball("BALL_0", 0)));
    p.drop("BALL_0");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
    EXPECT_EQ(scoreBoardEngine::score(), 0) << "falling in is not resting";
    double rest = waitForScore(p, 1);
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"02_valid"});
    if (c.removes) {
        EXPECT_NEAR(p.removeAt("BALL_0"), rest + 2, 1e-6) << "the first still step schedules it";
        p.expectRemovedAt("BALL_0", rest + 2);
    } else {
        p.expectStays("BALL_0", 4);
    }
    p.runFor(0.5);
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"02_valid"});
    EXPECT_TRUE(p.clock("Volume").exits.empty()) << "removal is no exit";
}

// Pushed out before its removal the ball takes its point back with soundInValid (nothing by
// default); brought back to rest inside it scores again.
TEST_P(RestTest, PushedOutTakesThePointBack) {
    const RestCase& c = GetParam();
    for (bool withSound : {false, true}) {
        SCOPED_TRACE(withSound ? "soundInValid set" : "soundInValid left at none");
        TriggerWorld p;
        std::string fields = withSound ? withInvalidSound(c.fields) : c.fields;
        ASSERT_TRUE(
            p.load(volume("Volume", c.cls, fields) + "," + marker("Thing") + "," + ball("BALL_0", 0)));
        p.drop("BALL_0");
        double rest = waitForScore(p, 1);
        p.push("BALL_0", {4, 0, 0});
        ASSERT_TRUE(p.runUntilTrue([&] { return p.clock("Volume").exits.count("BALL_0") > 0; }, 1));
        ASSERT_LT(p.now(), rest + 2) << "out before its removal";
        EXPECT_EQ(scoreBoardEngine::score(), 0);
        std::vector<std::string> expected{"02_valid"};
        if (withSound) expected.push_back("17_box");
        EXPECT_EQ(p.sounds(), expected);
        p.runFor(0.2);
        p.place("BALL_0", {0, 0.3f, 0});
        waitForScore(p, 1);
        expected.push_back("02_valid");
        EXPECT_EQ(p.sounds(), expected);
    }
}

// Two balls lying side by side score a point each.
TEST_P(RestTest, TwoBallsScoreOneEach) {
    const RestCase& c = GetParam();
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Volume", c.cls, c.fields, 0, 1.5f) + "," + marker("Thing") + "," +
                       ball("BALL_0", -0.4f) + "," + ball("BALL_1", 0.4f)));
    p.drop("BALL_0");
    p.drop("BALL_1");
    waitForScore(p, 2);
    p.runFor(1);
    EXPECT_EQ(scoreBoardEngine::score(), 2);
    EXPECT_EQ(p.played("02_valid"), 2);
}

INSTANTIATE_TEST_SUITE_P(Classes, RestTest, testing::ValuesIn(kRestCases));

TEST(StayValidCanTrigger, InACompetitionTheFirstPointTakesTheBasket) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Volume", "stayValidCanTrigger", R"({"basket": "Basket"})") + "," +
                       marker("Basket") + "," + ball("BALL_0", 0)));
    p.drop("BALL_0");
    double rest = waitForScore(p, 1);
    EXPECT_NEAR(p.removeAt("Basket"), rest + 1, 1e-6);
    p.expectRemovedAt("Basket", rest + 1);
    p.expectRemovedAt("BALL_0", rest + 2);
    EXPECT_EQ(scoreBoardEngine::score(), 1);
}

// In a game without a competition target the basket holds nine points and goes after the tenth.
TEST(StayValidCanTrigger, InPracticeTheTenthPointTakesTheBasket) {
    TriggerWorld p;
    utilityEngine::enjoyMode() = true;
    std::string objects =
        volume("Volume", "stayValidCanTrigger", R"({"basket": "Basket"})", 0, 3) + "," + marker("Basket");
    for (int i = 0; i < 10; ++i)
        objects +=
            "," + ball("BALL_" + std::to_string(i), -1.0f + (i % 4) * 0.65f, 1.6f, -1.0f + (i / 4) * 0.9f);
    ASSERT_TRUE(p.load(objects));
    double rest = 0;
    for (int i = 0; i < 10; ++i) {
        p.drop("BALL_" + std::to_string(i));
        rest = waitForScore(p, i + 1);
        if (i < 9) {
            EXPECT_TRUE(p.untouched("Basket")) << "after point " << i + 1;
        }
    }
    p.expectRemovedAt("Basket", rest + 1);
}

// Unlike stay2ValidTrigger, a point taken back lowers the count: nine points, one rolled out, and
// the next resting ball makes nine again, so the basket stays.
TEST(StayValidCanTrigger, APointTakenBackLowersTheCount) {
    TriggerWorld p;
    utilityEngine::enjoyMode() = true;
    std::string objects =
        volume("Volume", "stayValidCanTrigger", R"({"basket": "Basket", "needDestroy": false})", 0, 3) + "," +
        marker("Basket");
    for (int i = 0; i < 10; ++i)
        objects +=
            "," + ball("BALL_" + std::to_string(i), -1.0f + (i % 4) * 0.65f, 1.6f, -1.0f + (i / 4) * 0.9f);
    ASSERT_TRUE(p.load(objects));
    for (int i = 0; i < 9; ++i) {
        p.drop("BALL_" + std::to_string(i));
        waitForScore(p, i + 1);
    }
    p.push("BALL_8", {0, 0, 6});
    waitForScore(p, 8);
    p.drop("BALL_9");
    waitForScore(p, 9);
    p.runFor(2);
    EXPECT_TRUE(p.untouched("Basket"));
    EXPECT_EQ(scoreBoardEngine::score(), 9);
}

// maxScored 1: a ball that scored and rolled out keeps `scored` at 1, so the next new resting ball
// makes it 2 and removes obj.
TEST(Stay2ValidTrigger, PointsTakenBackStillCountTowardsTheLimit) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Volume", "stay2ValidTrigger", R"({"obj": "Thing", "maxScored": 1})") + "," +
                       marker("Thing") + "," + ball("BALL_0", 0) + "," + ball("BALL_1", 0)));
    p.drop("BALL_0");
    waitForScore(p, 1);
    p.push("BALL_0", {4, 0, 0});
    ASSERT_TRUE(p.runUntilTrue([&] { return scoreBoardEngine::score() == 0; }, 1));
    p.runFor(0.3);
    EXPECT_TRUE(p.untouched("Thing"));
    p.drop("BALL_1");
    double rest = waitForScore(p, 1);
    p.expectRemovedAt("Thing", rest + 2);
}

TEST(BallStayTrigger, AnyBallLeavingTakesTheHeldPointBack) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Volume", "ballStayTrigger", "", 0, 1.5f) + "," + ball("BALL_0", -0.4f) + "," +
                       ball("BALL_1", 0.4f) + "," + ball("Can_1", 0) + "," + ball("BALL_2", 0)));
    p.drop("BALL_0");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    p.drop("BALL_1");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_1"));
    EXPECT_EQ(scoreBoardEngine::score(), 1) << "one ball at a time";
    p.runFor(0.3);
    p.place("BALL_1", {5, 0.3f, 0});
    ASSERT_TRUE(p.runUntilTrue([&] { return p.clock("Volume").exits.count("BALL_1") > 0; }, 1));
    EXPECT_EQ(scoreBoardEngine::score(), 0) << "the second ball took the point of the first";
    EXPECT_EQ(p.sounds(), (std::vector<std::string>{"02_valid", "03_invalid"}));

    p.drop("Can_1"); // not a ball: ignored
    ASSERT_TRUE(p.waitForEntry("Volume", "Can_1"));
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    p.runFor(0.3);
    p.place("Can_1", {-5, 0.3f, 0});
    p.drop("BALL_2");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_2"));
    EXPECT_EQ(scoreBoardEngine::score(), 1) << "free again for the next ball";
    EXPECT_EQ(p.sounds(), (std::vector<std::string>{"02_valid", "03_invalid", "02_valid"}));
    p.expectStays("BALL_2", 3);
}

// At a positive multiple of 4 the holding ball is cleared at once in practice, keeping its point,
// and the next ball can score; in a competition it stays.
TEST(BallStayTrigger, InPracticeEveryFourthPointFreesTheHolder) {
    for (bool practice : {true, false}) {
        SCOPED_TRACE(practice ? "practice" : "competition");
        TriggerWorld p;
        utilityEngine::enjoyMode() = practice;
        ASSERT_TRUE(p.load(volume("Volume", "ballStayTrigger", "") + "," + ball("BALL_0", 0) + "," +
                           ball("BALL_1", 0.2f, 1.9f)));
        scoreBoardEngine::score() = 3;
        p.drop("BALL_0");
        ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
        EXPECT_EQ(scoreBoardEngine::score(), 4);
        p.frames(1);
        EXPECT_EQ(p.exists("BALL_0"), !practice);
        p.drop("BALL_1");
        ASSERT_TRUE(p.waitForEntry("Volume", "BALL_1"));
        p.runFor(0.5);
        EXPECT_EQ(scoreBoardEngine::score(), practice ? 5 : 4);
        EXPECT_EQ(p.played("03_invalid"), 0) << "removal is no exit";
    }
}

// Boxes start on the shelf inside the volume and are knocked out one by one.
TEST(ValidNoStayTrigger, TheThirdDistinctBoxOutScoresOnce) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Volume", "validNoStayTrigger", "", 0, 2) + "," + box("Box_1", -0.6f) + "," +
                       box("Box_2", -0.2f) + "," + box("Box_3", 0.2f) + "," + box("Box_4", 0.6f) + "," +
                       box("Can_1", 0, 0.1f, 0.5f)));
    p.frames(5);
    auto knockOut = [&](const std::string& name) {
        size_t before = p.clock("Volume").exits[name].size();
        p.place(name, {6, 0.1f, 0});
        EXPECT_TRUE(p.runUntilTrue([&] { return p.clock("Volume").exits[name].size() > before; }, 1)) << name;
    };
    knockOut("Box_1");
    p.place("Box_1", {-0.6f, 0.1f, 0});
    p.frames(3);
    knockOut("Box_1");
    knockOut("Can_1");
    knockOut("Box_2");
    EXPECT_EQ(scoreBoardEngine::score(), 0) << "the same box twice and a can count for one box";
    knockOut("Box_3");
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"02_valid"});
    knockOut("Box_4");
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_EQ(p.played("02_valid"), 1);
}

TEST(ValidNoStayTrigger, InPracticeBallsEnteringGoAfterTwoSeconds) {
    for (bool practice : {true, false}) {
        SCOPED_TRACE(practice ? "practice" : "competition");
        TriggerWorld p;
        utilityEngine::enjoyMode() = practice;
        ASSERT_TRUE(p.load(volume("Volume", "validNoStayTrigger", "") + "," + ball("BALL_0", 0) + "," +
                           box("Box_1", 3, 1.6f)));
        p.drop("BALL_0");
        ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
        if (practice)
            p.expectRemovedAt("BALL_0", p.enteredAt("Volume", "BALL_0") + 2);
        else
            p.expectStays("BALL_0", 4);
        EXPECT_EQ(scoreBoardEngine::score(), 0);
    }
}

TEST(StayInvalidTrigger, WhatRestsInsideGoesOneSecondLater) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Ledge", "stayInvalidTrigger", "") + "," +
                       volume("Air", "stayInvalidTrigger", "", 3, 1, 1, 1.5f) + "," + ball("BALL_0", 0) +
                       "," + ball("BALL_1", 3, 3.2f)));
    p.drop("BALL_0");
    p.drop("BALL_1");
    ASSERT_TRUE(p.waitForEntry("Ledge", "BALL_0"));
    ASSERT_TRUE(p.runUntilTrue([&] { return !p.untouched("BALL_0"); }));
    double rest = p.now();
    EXPECT_NEAR(p.removeAt("BALL_0"), rest + 1, 1.0 / 30 + 1e-6);
    p.expectRemovedAt("BALL_0", p.removeAt("BALL_0"));
    ASSERT_EQ(p.clock("Air").exits["BALL_1"].size(), 1u) << "it fell through";
    p.expectStays("BALL_1", 2);
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    EXPECT_TRUE(p.sounds().empty());
}

// The rest fixture scene, as it plays in the window: each case keeps the balls (or boxes) of one
// tray, and what they score and when they (and the tray's sign or rim) go follows from the layout.
namespace {

const std::vector<FixtureCase> kRestScene = {
    FixtureCase("stayValidTrigger")
        .keeps("BALL_0", "Tray")
        .scores(1, 1)
        .pointAt("BALL_0", From::rest)
        .goes("BALL_0", From::rest, 2),
    FixtureCase("stayValidTrigger without needDestroy")
        .keeps("BALL_1", "KeepTray")
        .scores(1, 1)
        .pointAt("BALL_1", From::rest)
        .stays("BALL_1"),
    FixtureCase("stayValidTriggerDestroy")
        .keeps("BALL_2", "DestroyTray")
        .scores(1, 1)
        .pointAt("BALL_2", From::rest)
        .goes("BALL_2", From::rest, 2),
    FixtureCase("stay2ValidTrigger worn out")
        .keeps("BALL_3", "WearTray")
        .keeps("BALL_4", "WearTray")
        .scores(2, 2)
        .pointAt("BALL_3", From::rest)
        .pointAt("BALL_4", From::rest)
        .goes("BALL_3", From::rest, 2)
        .goes("BALL_4", From::rest, 2)
        .goes("WearSign", From::rest, 2, "BALL_4"),
    FixtureCase("stay2ValidTrigger within its one point")
        .keeps("BALL_3", "WearTray")
        .scores(1, 1)
        .pointAt("BALL_3", From::rest)
        .goes("BALL_3", From::rest, 2)
        .stays("WearSign")
        .inPartOnly(),
    FixtureCase("stayValidCanTrigger")
        .keeps("BALL_5", "CanTray")
        .scores(1, 1)
        .pointAt("BALL_5", From::rest)
        .goes("BALL_5", From::rest, 2)
        .goes("CanRim", From::rest, 1, "BALL_5"),
    FixtureCase("stayValidCanTrigger in practice")
        .keeps("BALL_5", "CanTray")
        .scores(1, 1)
        .pointAt("BALL_5", From::rest)
        .goes("BALL_5", From::rest, 2)
        .stays("CanRim")
        .inPractice(),
    FixtureCase("ballStayTrigger")
        .keeps("BALL_6", "Holder")
        .keeps("BALL_7", "Holder")
        .scores(1, 1)
        .pointAt("BALL_6", From::entry)
        .stays("BALL_6")
        .stays("BALL_7"),
    FixtureCase("validNoStayTrigger")
        .keeps("Box_1", "Shelf")
        .keeps("Box_2", "Shelf")
        .keeps("Box_3", "Shelf")
        .scores(1, 1)
        .pointAt("Box_1", From::exit) // the highest on the ramp, out last
        .stays("Box_1")
        .stays("Box_2")
        .stays("Box_3"),
    FixtureCase("stayInvalidTrigger").keeps("BALL_8", "Ledge").goes("BALL_8", From::rest, 1),
};

std::vector<SceneCase> restCases() {
    std::vector<SceneCase> out;
    addCases(out, "triggers_rest.json", kRestScene);
    return out;
}

class RestFixtureTest : public testing::TestWithParam<SceneCase> {};

} // namespace

TEST_P(RestFixtureTest, ScoresAndRemovalsFollowTheLayout) {
    runCase(GetParam().file, GetParam().c, 9);
}

INSTANTIATE_TEST_SUITE_P(Scene, RestFixtureTest, testing::ValuesIn(restCases()), caseName);

TEST(RestFixtures, TheWholeSceneDoesWhatItsCasesDo) {
    runWholeScene("triggers_rest.json", kRestScene, 9);
}
