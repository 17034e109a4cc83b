// The floor family and the removal-only volumes on real physics: objects fall onto the ground
// inside a volume; what scores, what sounds, and when each is cleared away.
#include "TriggerFixtures.h"
#include "TriggerWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace triggertest;

namespace {

struct DelayCase {
    const char* cls;
    const char* fields;
    float removeDelay;
};
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.cls << " " << c.fields;
}
class FloorSwitchedOffTest : public testing::TestWithParam<DelayCase> {};

} // namespace

// With canScore off nothing scores and nothing sounds, even with playSound on, and every object
// is still cleared after the class's delay.
TEST_P(FloorSwitchedOffTest, NothingScoresAndEverythingIsRemoved) {
    const DelayCase& c = GetParam();
    TriggerWorld p;
    ASSERT_TRUE(
        p.load(volume("Volume", c.cls, c.fields) + "," + ball("BALL_0", -0.2f) + "," + ball("Can_1", 0.2f)));
    p.drop("BALL_0");
    p.drop("Can_1");
    ASSERT_TRUE(p.waitForEntry("Volume", "Can_1"));
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
    double at = p.enteredAt("Volume", "BALL_0");
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    EXPECT_TRUE(p.sounds().empty());
    p.expectRemovedAt("BALL_0", at + c.removeDelay);
    EXPECT_FALSE(p.exists("Can_1"));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, FloorSwitchedOffTest,
    testing::Values(DelayCase{"bottomTrigger", R"({"playSound": true})", 5},
                    DelayCase{"bottomTrigger1", R"({"playSound": true})", 1},
                    DelayCase{"bottomTriggerStep", R"({"playSound": true, "step": 2})", 3},
                    DelayCase{"bottomTriggerStep", R"({"playSound": true, "destroyTime": 4.5})", 4.5f},
                    DelayCase{"bottomTriggerStep1", R"({"playSound": true, "step": 2})", 1}));

// The prefix decides who may score; a name that does not match is still removed after 5 s.
TEST(BottomTrigger, PrefixAndSoundSwitches) {
    struct Case {
        const char* scoreText;
        const char* name;
        bool playSound;
        int score;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"Can_", "Can_2", true, 1, {"02_valid"}}, {"Can_", "Can_2", false, 1, {}},
        {"Can_", "BALL_0", true, 0, {}},          {"Can_", "can_2", true, 0, {}},
        {"", "BALL_0", true, 1, {"02_valid"}},    {"", "Bottle_9", false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scoreText) + " / " + c.name);
        TriggerWorld p;
        ASSERT_TRUE(p.load(volume("Volume", "bottomTrigger",
                                  std::string(R"({"canScore": true, "scoreText": ")") + c.scoreText +
                                      R"(", "playSound": )" + (c.playSound ? "true" : "false") + "}") +
                           "," + ball(c.name, 0)));
        p.drop(c.name);
        ASSERT_TRUE(p.waitForEntry("Volume", c.name));
        double at = p.enteredAt("Volume", c.name);
        p.runFor(0.5);
        EXPECT_EQ(scoreBoardEngine::score(), c.score);
        EXPECT_EQ(p.sounds(), c.sounds);
        p.expectRemovedAt(c.name, at + 5);
    }
}

namespace {

// Objects of one name, as a rebuilt shelf makes them, each waiting above the volume.
std::string sameNamed(int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += "," + ball("Can_0", -0.3f + 0.3f * i);
    return out;
}

// Drops the i-th waiting object named Can_0 and waits until it has entered.
void dropCopy(TriggerWorld& p, int i) {
    size_t before = p.clock("Volume").enters["Can_0"].size();
    std::vector<qe::GameObject*> copies;
    for (auto& r : p.rt().roots())
        if (r->name == "Can_0") copies.push_back(r.get());
    copies.at(i)->setActive(true);
    EXPECT_TRUE(p.waitForEntry("Volume", "Can_0", before + 1));
}

class FloorStepTest : public testing::TestWithParam<const char*> {};

} // namespace

// step 5: a name that scored at score 2 cannot score again at 4, but can once the score has passed
// 4 (the list is emptied when the score reaches 5).
TEST_P(FloorStepTest, NamesScoreAgainAfterEachStep) {
    TriggerWorld p;
    ASSERT_TRUE(
        p.load(volume("Volume", GetParam(), R"({"canScore": true, "step": 5})", 0, 1.5f) + sameNamed(3)));
    scoreBoardEngine::score() = 1;
    dropCopy(p, 0);
    EXPECT_EQ(scoreBoardEngine::score(), 2);
    scoreBoardEngine::score() = 4; // points made elsewhere
    p.frames(2);
    dropCopy(p, 1);
    EXPECT_EQ(scoreBoardEngine::score(), 4) << "still on the list at 4";
    scoreBoardEngine::score() = 5;
    p.frames(2);
    dropCopy(p, 2);
    EXPECT_EQ(scoreBoardEngine::score(), 6);
    EXPECT_TRUE(p.sounds().empty()) << "playSound is off";
}

// step 0 leaves realoadScore at -1, so the list is emptied every frame: two copies landing in the
// same physics step score once, a copy landing in a later frame scores again.
TEST_P(FloorStepTest, StepZeroForgetsEveryFrame) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Volume", GetParam(), R"({"canScore": true})", 0, 1.5f) + sameNamed(3)));
    for (auto& r : p.rt().roots())
        if (r->name == "Can_0" && r->position().x < 0.1f) r->setActive(true); // the first two together
    ASSERT_TRUE(p.waitForEntry("Volume", "Can_0", 2));
    auto& enters = p.clock("Volume").enters["Can_0"];
    ASSERT_EQ(enters[0], enters[1]) << "both in one step";
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    p.frames(1);
    dropCopy(p, 2);
    EXPECT_EQ(scoreBoardEngine::score(), 2);
}

INSTANTIATE_TEST_SUITE_P(Classes, FloorStepTest, testing::Values("bottomTriggerStep", "bottomTriggerStep1"));

// Every entry of a matching name scores, with no list and no sound; canDestroy decides removal.
TEST(ValidTrigger, EachEntryScoresSilently) {
    struct Case {
        const char* fields;
        const char* name;
        int score;
        bool removed;
    };
    const Case cases[] = {
        {R"({"scoreText": "BALL_"})", "BALL_0", 2, false},
        {R"({"scoreText": "BALL_", "canDestroy": true})", "BALL_0", 2, true},
        {R"({"scoreText": "BALL_", "canDestroy": true, "playSound": true})", "BALL_0", 2, true},
        {R"({"scoreText": "BALL_"})", "Can_0", 0, false},
        {"{}", "Can_0", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " " + c.name);
        TriggerWorld p;
        ASSERT_TRUE(p.load(volume("Volume", "validTrigger", c.fields) + "," + ball(c.name, 0)));
        p.drop(c.name);
        ASSERT_TRUE(p.waitForEntry("Volume", c.name));
        double at = p.enteredAt("Volume", c.name);
        p.runFor(0.1);
        p.lift(c.name);
        ASSERT_TRUE(p.waitForEntry("Volume", c.name, 2));
        EXPECT_EQ(scoreBoardEngine::score(), c.score);
        EXPECT_TRUE(p.sounds().empty());
        if (c.removed)
            p.expectRemovedAt(c.name, at + 5);
        else
            p.expectStays(c.name, 6);
    }
}

// The removal-only volumes: no score and no sound; what matches their prefix goes after their
// delay, the rest stays.
TEST(RemovalVolumes, RemoveMatchingNamesAfterTheirDelay) {
    struct Case {
        const char* cls;
        const char* fields;
        bool enjoy;
        const char* name;
        float removeDelay; // < 0: stays
    };
    const Case cases[] = {
        {"bottomTriggerForJustBall", "", false, "BALL_3", 3},
        {"bottomTriggerForJustBall", "", false, "Can_1", -1},
        {"bottomTriggerForJustBall", R"({"objPrefix": "Can_"})", false, "Can_1", 3},
        {"bottomTriggerForJustBall", R"({"objPrefix": "Can_"})", false, "BALL_3", -1},
        {"bottomTriggerForJustBall", R"({"objPrefix": ""})", false, "Duck", 3},
        {"bottomTriggerForJustBallPractice", "", false, "BALL_3", 5},
        {"bottomTriggerForJustBallPractice", "", true, "BALL_3", 0.5f},
        {"bottomTriggerForJustBallPractice", "", true, "Can_1", -1},
        {"bottomTriggerForJustBallPractice", R"({"objPrefix": "Can_"})", true, "Can_1", 0.5f},
        {"tableDestroyTrigger", "", false, "BALL_3", 2},
        {"tableDestroyTrigger", "", true, "Can_1", -1},
        {"ballTableDestroyTrigger", "", false, "BALL_3", 2},
        {"ballTableDestroyTrigger", "", true, "Can_1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.fields + (c.enjoy ? " practice " : " competition ") +
                     c.name);
        TriggerWorld p;
        utilityEngine::enjoyMode() = c.enjoy;
        ASSERT_TRUE(p.load(volume("Volume", c.cls, c.fields) + "," + ball(c.name, 0)));
        p.drop(c.name);
        ASSERT_TRUE(p.waitForEntry("Volume", c.name));
        double at = p.enteredAt("Volume", c.name);
        if (c.removeDelay >= 0)
            p.expectRemovedAt(c.name, at + c.removeDelay);
        else
            p.expectStays(c.name, 6);
        EXPECT_EQ(scoreBoardEngine::score(), 0);
        EXPECT_TRUE(p.sounds().empty());
    }
}

// The practice delay is read when the scene starts, not when the ball enters.
TEST(RemovalVolumes, PracticeDelayIsFixedAtSceneStart) {
    TriggerWorld p;
    utilityEngine::enjoyMode() = true;
    ASSERT_TRUE(p.load(volume("Volume", "bottomTriggerForJustBallPractice", "") + "," + ball("BALL_0", 0)));
    utilityEngine::enjoyMode() = false;
    p.drop("BALL_0");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
    p.expectRemovedAt("BALL_0", p.enteredAt("Volume", "BALL_0") + 0.5);
}

// The floor and clearing fixture scenes, as they play in the window: each case keeps the cans and
// balls over one floor, and what they score and when they go follows from the layout.
namespace {

const std::vector<FixtureCase> kFloorScene = {
    FixtureCase("bottomTrigger scoring Can_")
        .keeps("Can_0", "Floor")
        .keeps("BALL_0", "Floor")
        .scores(1, 1)
        .pointAt("Can_0", From::entry)
        .goes("Can_0", From::entry, 5)
        .goes("BALL_0", From::entry, 5),
    FixtureCase("bottomTrigger1 silent")
        .keeps("BALL_1", "Floor1")
        .scores(1, 0)
        .pointAt("BALL_1", From::entry)
        .goes("BALL_1", From::entry, 1),
    FixtureCase("bottomTriggerStep")
        .keeps("Can_1", "FloorStep")
        .scores(1, 1)
        .pointAt("Can_1", From::entry)
        .goes("Can_1", From::entry, 3),
    FixtureCase("bottomTriggerStep1 switched off")
        .keeps("Can_2", "FloorStep1")
        .scores(0, 0)
        .goes("Can_2", From::entry, 1),
    FixtureCase("validTrigger scoring BALL_")
        .keeps("BALL_2", "Valid")
        .keeps("Can_3", "Valid")
        .pointPerEntry("BALL_2")
        .goes("BALL_2", From::entry, 5)
        .goes("Can_3", From::entry, 5),
};

const std::vector<FixtureCase> kClearScene = {
    FixtureCase("bottomTriggerForJustBall")
        .keeps("BALL_0", "BallFloor")
        .keeps("Can_0", "BallFloor")
        .goes("BALL_0", From::entry, 3)
        .stays("Can_0"),
    FixtureCase("bottomTriggerForJustBallPractice")
        .keeps("BALL_1", "PracticeFloor")
        .goes("BALL_1", From::entry, 5),
    FixtureCase("bottomTriggerForJustBallPractice in practice")
        .keeps("BALL_1", "PracticeFloor")
        .goes("BALL_1", From::entry, 0.5f)
        .inPractice(),
    FixtureCase("tableDestroyTrigger")
        .keeps("BALL_2", "TableTop")
        .keeps("Can_1", "TableTop")
        .goes("BALL_2", From::entry, 2)
        .stays("Can_1"),
    FixtureCase("ballTableDestroyTrigger").keeps("BALL_3", "BallTableTop").goes("BALL_3", From::entry, 2),
};

std::vector<SceneCase> floorCases() {
    std::vector<SceneCase> out;
    addCases(out, "triggers_floor.json", kFloorScene);
    addCases(out, "triggers_clear.json", kClearScene);
    return out;
}

class FloorFixtureTest : public testing::TestWithParam<SceneCase> {};

} // namespace

TEST_P(FloorFixtureTest, ScoresAndRemovalsFollowTheLayout) {
    runCase(GetParam().file, GetParam().c, 7.5);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FloorFixtureTest, testing::ValuesIn(floorCases()), caseName);

TEST(FloorFixtures, EachWholeSceneDoesWhatItsCasesDo) {
    for (auto& [file, cases] :
         {std::pair{"triggers_floor.json", kFloorScene}, {"triggers_clear.json", kClearScene}}) {
        SCOPED_TRACE(file);
        runWholeScene(file, cases, 7.5);
    }
}
