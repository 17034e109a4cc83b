// The basket family on real physics: balls fall into a scoring volume standing on the ground.
#include "TriggerFixtures.h"
#include "TriggerWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace triggertest;

namespace {

// Drops balls into scoring volumes and checks the score, the sounds and the removal times against
// the game clock. The first group builds small scenes in code: a TriggerWorld loads them with the
// balls inactive, a test activates them one at a time, and the entry time written by the volume's
// clock is the base for the times it expects. The second group describes fixture scenes as tables
// of cases, played once case by case and once as a whole scene. A test must wait for an entry
// before reading its time, since the entry time is -1 until then.
struct OnceCase {
    const char* cls;
    const char* fields;
    float removeDelay;
};

// Google Test picks this up when it prints a parameter; without it the struct would be shown as
// raw bytes.
void PrintTo(const OnceCase& c, std::ostream* os) {
    *os << c.cls;
}

class BasketOnceTest : public testing::TestWithParam<OnceCase> {};

} // namespace

// A ball that bounces out and falls back in scores once with one valid sound; an object that enters
// under a name that has already scored (a copy reusing it) scores nothing; both are removed after
// the class's delay, counted from their first entry.
TEST_P(BasketOnceTest, EachNameScoresOnceAndEverythingEnteringIsRemoved) {
    // The steps must fit inside the shortest delay in the list, one second: BALL_0's second entry
    // and the copy's entry both have to come before first + 1, when BALL_0 goes.
    const OnceCase& c = GetParam();
    TriggerWorld p;
    // Basket, Up and Down are loaded for every class, so the fields of any parameter find the
    // objects they name. The balls stand at x -0.2 and 0.2 with radius 0.1, which leaves a gap of
    // 0.2 between them inside a volume one unit wide.
    ASSERT_TRUE(p.load(volume("Volume", c.cls, c.fields) + "," + marker("Basket") + "," + marker("Up") + "," +
                       marker("Down") + "," + ball("BALL_0", -0.2f) + "," + ball("Twin", 0.2f)));
    p.drop("BALL_0");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
    double first = p.enteredAt("Volume", "BALL_0");
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    // This reads the scheduled time itself, so it can be exact. The later check of the real
    // removal allows 0.05 seconds on either side, because an object is only seen to go at the end
    // of a frame of 1/30 second.
    EXPECT_NEAR(p.removeAt("BALL_0"), first + c.removeDelay, 1e-6);

    p.runFor(0.1);
    p.lift("BALL_0");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0", 2));
    EXPECT_EQ(p.clock("Volume").exits["BALL_0"].size(), 1u) << "it really left";
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_EQ(p.played("02_valid"), 1);
    // The reference is taken while the name is still unique. After the rename two objects are
    // called BALL_0, and a lookup by name could no longer tell them apart.
    qe::ObjRef twin(p.obj("Twin"));
    twin->name = "BALL_0";
    twin->setActive(true);
    // The clock files entries by name, so the copy's first entry is the third under BALL_0, at
    // index 2.
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0", 3));
    double twinEntry = p.enteredAt("Volume", "BALL_0", 2);
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_EQ(p.played("02_valid"), 1);
    p.expectRemovedAt("BALL_0", first + c.removeDelay);
    p.expectRemovedAt(twin, twinEntry + c.removeDelay, "the copy");
}

// The expected delay is the last value of each row. A maxScored of 5 keeps basket2CanTrigger from
// overfilling on the single point made here, which would shorten the delay. The class name becomes
// the test name, so a class can be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Classes, BasketOnceTest,
    testing::Values(OnceCase{"basketTrigger", "", 3}, OnceCase{"basketCupTrigger", "", 1},
                    OnceCase{"basket2CanTrigger", R"({"basket": "Basket", "maxScored": 5})", 3},
                    OnceCase{"basketHideTrigger", R"({"basketObj": "Basket"})", 3},
                    OnceCase{"basketHideOneObj", R"({"basket": "Basket"})", 1},
                    OnceCase{"basketTriggerCover", R"({"coverMineUp": "Up", "coverMineDown": "Down",
                             "coverOther1Up": "Up", "coverOther1Down": "Down"})",
                             5},
                    OnceCase{"basketTriggerCoverOne", R"({"cover": "Down"})", 5}),
    [](const testing::TestParamInfo<OnceCase>& i) { return std::string(i.param.cls); });

namespace {

// Drops the balls one after another, each once the one before has entered; their entry times.
std::vector<double> dropInTurn(TriggerWorld& p, const std::vector<std::string>& names) {
    std::vector<double> at;
    for (auto& n : names) {
        p.drop(n);
        // A function that returns a value cannot use ASSERT, so a ball that never enters is
        // reported here and its time is stored as -1. The volume has to be named Volume.
        EXPECT_TRUE(p.waitForEntry("Volume", n)) << n;
        at.push_back(p.enteredAt("Volume", n));
    }
    return at;
}

} // namespace

TEST(Basket2CanTrigger, ThirdPointOverMaxTwoRemovesBasketAndThatBallSooner) {
    TriggerWorld p;
    ASSERT_TRUE(
        p.load(volume("Volume", "basket2CanTrigger", R"({"basket": "Basket", "maxScored": 2})", 0, 2) + "," +
               marker("Basket") + "," + ball("BALL_0", -0.5f) + "," + ball("BALL_1", 0) + "," +
               ball("BALL_2", 0.5f)));
    std::vector<double> at = dropInTurn(p, {"BALL_0", "BALL_1"});
    EXPECT_EQ(scoreBoardEngine::score(), 2);
    EXPECT_TRUE(p.untouched("Basket")) << "two points fit";
    // The third point is one more than maxScored 2, so this ball gets one second instead of three,
    // and the basket goes with it. BALL_0 and BALL_1 keep the times they were given on entry.
    at.push_back(dropInTurn(p, {"BALL_2"})[0]);
    EXPECT_EQ(scoreBoardEngine::score(), 3);
    EXPECT_EQ(p.played("02_valid"), 3);
    EXPECT_NEAR(p.removeAt("Basket"), at[2] + 1, 1e-6);
    EXPECT_NEAR(p.removeAt("BALL_2"), at[2] + 1, 1e-6);
    EXPECT_NEAR(p.removeAt("BALL_0"), at[0] + 3, 1e-6);
    EXPECT_NEAR(p.removeAt("BALL_1"), at[1] + 3, 1e-6);
    // Removals are checked in the order they fall due, because the game clock cannot go back:
    // at[2] + 1 comes before at[1] + 3 while the last two balls enter less than two seconds apart.
    p.expectRemovedAt("Basket", at[2] + 1);
    EXPECT_FALSE(p.exists("BALL_2"));
    p.expectRemovedAt("BALL_1", at[1] + 3);
}

TEST(BasketHideTrigger, TheEleventhPointRemovesTheBasket) {
    TriggerWorld p;
    std::string objects =
        volume("Volume", "basketHideTrigger", R"({"basketObj": "Basket"})", 0, 3) + "," + marker("Basket");
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i) {
        names.push_back("BALL_" + std::to_string(i));
        // Four columns 0.65 apart and rows 0.9 apart keep the balls from touching and inside a
        // volume that reaches 1.5 each way. Ball 10, for example, has column 2 and row 2, so it
        // starts at x 0.3 and z 0.8.
        objects += "," + ball(names.back(), -1.0f + (i % 4) * 0.65f, 1.6f, -1.0f + (i / 4) * 0.9f);
    }
    ASSERT_TRUE(p.load(objects));
    std::vector<std::string> first10(names.begin(), names.begin() + 10);
    dropInTurn(p, first10);
    EXPECT_EQ(scoreBoardEngine::score(), 10);
    EXPECT_TRUE(p.untouched("Basket")) << "the tenth point keeps it";
    double at = dropInTurn(p, {names[10]})[0];
    EXPECT_EQ(scoreBoardEngine::score(), 11);
    EXPECT_EQ(p.played("02_valid"), 11);
    p.expectRemovedAt("Basket", at + 3);
}

TEST(OneBasketHideTrigger, OnlyTheFirstObjectCountsAndGoesWithTheBasket) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Volume", "oneBasketHideTrigger", R"({"basket": "Basket"})") + "," +
                       marker("Basket") + "," + ball("Can_4", -0.2f) + "," + ball("BALL_1", 0.2f)));
    double first = dropInTurn(p, {"Can_4"})[0];
    EXPECT_EQ(scoreBoardEngine::score(), 1) << "any name will do";
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"02_valid"});
    // BALL_1 has to enter while the basket is still there, within the second after the first
    // entry; otherwise its lack of a point would prove nothing.
    dropInTurn(p, {"BALL_1"});
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_EQ(p.played("02_valid"), 1);
    EXPECT_TRUE(p.untouched("BALL_1"));
    p.expectRemovedAt("Basket", first + 1);
    EXPECT_FALSE(p.exists("Can_4"));
    // Five more seconds outlast the longest removal delay used in these tests, so a removal that
    // was merely late would show.
    p.expectStays("BALL_1", 5);
    EXPECT_EQ(scoreBoardEngine::score(), 1);
}

namespace {

// An object that is missing counts as not shown.
bool shown(TriggerWorld& p, const std::string& path) {
    qe::GameObject* o = p.obj(path);
    return o && o->activeSelf();
}

} // namespace

// Two baskets that name each other's covers: a point in one closes it and opens the other half a
// second later, and back again.
TEST(BasketTriggerCover, PairedBasketsAlternate) {
    TriggerWorld p;
    // Builds one basket with its two markers. Passing the names in swapped order for the second
    // basket is what links the pair, as each then moves the other's covers.
    auto basket = [](const std::string& me, const std::string& other, float x) {
        return volume(me, "basketTriggerCover",
                      R"({"coverMineUp": ")" + me + R"(Up", "coverMineDown": ")" + me +
                          R"(Down", "coverOther1Up": ")" + other + R"(Up", "coverOther1Down": ")" + other +
                          R"(Down"})",
                      x) +
               "," + marker(me + "Up") + "," + marker(me + "Down");
    };
    ASSERT_TRUE(p.load(basket("A", "B", -1) + "," + basket("B", "A", 1) + "," + ball("BALL_0", -1) + "," +
                       ball("BALL_1", 1)));
    // The markers are loaded shown, so finding them hidden after the first frame proves that the
    // baskets' start did it.
    EXPECT_FALSE(shown(p, "ADown")) << "both lids are lifted when the scene starts";
    EXPECT_FALSE(shown(p, "BDown"));

    struct State {
        bool aUp, aDown, bUp, bDown;
        bool operator==(const State&) const = default;
    };
    auto state = [&] {
        return State{shown(p, "AUp"), shown(p, "ADown"), shown(p, "BUp"), shown(p, "BDown")};
    };
    // Open means Up shown and Down hidden. A point in A swaps A's two markers, giving aClosed; a
    // point in B then closes B and opens A again, giving bClosed.
    const State open{true, false, true, false}, aClosed{false, true, true, false},
        bClosed{true, false, false, true};

    p.drop("BALL_0");
    ASSERT_TRUE(p.waitForEntry("A", "BALL_0"));
    double t = p.enteredAt("A", "BALL_0");
    p.runUntil(t + 0.45);
    EXPECT_TRUE(state() == open) << "not before half a second";
    p.runUntil(t + 0.55);
    EXPECT_TRUE(state() == aClosed);

    // B's ball is dropped only after A has closed, so the second change starts from a known state.
    p.drop("BALL_1");
    ASSERT_TRUE(p.waitForEntry("B", "BALL_1"));
    t = p.enteredAt("B", "BALL_1");
    p.runUntil(t + 0.55);
    EXPECT_TRUE(state() == bClosed);
    EXPECT_EQ(scoreBoardEngine::score(), 2);
    EXPECT_EQ(p.played("02_valid"), 2);
}

// Each point closes the basket half a second later, even a second point inside that half second:
// an opener that hides the cover in between sees it closed again.
TEST(BasketTriggerCoverOne, EveryPointClosesItHalfASecondLater) {
    TriggerWorld p;
    // BALL_1 starts 0.3 higher. It falls 0.8 before its underside meets the volume's top at 1,
    // against 0.5 for BALL_0, so it enters slightly later although both are dropped together.
    ASSERT_TRUE(p.load(volume("Volume", "basketTriggerCoverOne", R"({"cover": "Cover"})") + "," +
                       marker("Cover", false) + "," + ball("BALL_0", -0.2f) + "," +
                       ball("BALL_1", 0.2f, 1.9f)));
    p.drop("BALL_0");
    p.drop("BALL_1");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_1"));
    double t0 = p.enteredAt("Volume", "BALL_0"), t1 = p.enteredAt("Volume", "BALL_1");
    // This also fails if BALL_0 never entered, since its time would then be -1.
    ASSERT_LT(t1 - t0, 0.4) << "the second point falls inside the first wait";
    p.runUntil(t0 + 0.45);
    EXPECT_FALSE(shown(p, "Cover"));
    // The margin is only 0.01 because the cover must be hidden again before the second closing at
    // t1 + 0.5, and runUntil can already overshoot by up to a frame.
    p.runUntil(t0 + 0.5 + 0.01);
    EXPECT_TRUE(shown(p, "Cover"));
    p.obj("Cover")->setActive(false); // as the scene's opener would
    p.runUntil(t1 + 0.5 + 0.04);
    EXPECT_TRUE(shown(p, "Cover")) << "the second wait ran on";
    EXPECT_EQ(scoreBoardEngine::score(), 2);
}

// A ball that falls straight in is refused with the invalid sound; after bouncing off a jump board
// the same ball scores on its next entry, and an entry after that is silent.
TEST(BasketCanTrigger, OnlyABallThatBouncedScores) {
    TriggerWorld p;
    ASSERT_TRUE(p.load(volume("Volume", "basketCanTrigger", "") + "," +
                       R"({"name": "Board", "position": [2.5, 0.5, 0],
                           "components": {"colliders": [{"shape": "box", "size": [1, 1, 1]}],
                                          "basketJumpObj": {}}},)" +
                       ball("BALL_0", 0)));
    p.drop("BALL_0");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0"));
    double first = p.enteredAt("Volume", "BALL_0");
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    EXPECT_EQ(p.sounds(), std::vector<std::string>{"03_invalid"});

    p.runFor(0.1);
    // The board's top is at height 1 and its side starts at x 2, well clear of the volume, so this
    // move also makes the ball leave the volume. Placing it clears its speed, so it drops straight
    // down.
    p.place("BALL_0", {2.5f, 1.6f, 0});
    ASSERT_TRUE(p.runUntilTrue([&] { return p.played("11_ropeJump") == 1; })) << "it hit the board";
    p.place("BALL_0", {0, 1.6f, 0});
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0", 2));
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_EQ(p.sounds(), (std::vector<std::string>{"03_invalid", "11_ropeJump", "02_valid"}));

    p.runFor(0.1);
    p.lift("BALL_0");
    ASSERT_TRUE(p.waitForEntry("Volume", "BALL_0", 3));
    EXPECT_EQ(scoreBoardEngine::score(), 1);
    EXPECT_EQ(p.sounds().size(), 3u) << "a name that has scored plays nothing";
    // The refused first entry already started the three seconds; the scoring entry does not
    // restart them.
    p.expectRemovedAt("BALL_0", first + 3);
}

// The basket fixture scenes, as they play in the window: each case keeps some of the balls over
// the baskets, and what they score and when they (and the rims) go follows from the layout.
namespace {

// Delays count from a mover's first entry, and goes with a fourth argument takes another mover's
// entry: TwoCanRim leaves one second after BALL_3. The last case has no pointAt, because that
// looks at the first entry and BALL_7 is refused there. The case with BALL_2 alone contradicts the
// overfilled one, so it is left out of the whole scene, whose totals are then 7 points, 7 valid
// sounds and 1 invalid.
const std::vector<FixtureCase> kBasketScene = {
    FixtureCase("basketTrigger")
        .keeps("BALL_0", "Basket")
        .scores(1, 1)
        .pointAt("BALL_0", From::entry)
        .goes("BALL_0", From::entry, 3),
    FixtureCase("basketCupTrigger")
        .keeps("BALL_1", "Cup")
        .scores(1, 1)
        .pointAt("BALL_1", From::entry)
        .goes("BALL_1", From::entry, 1),
    FixtureCase("basket2CanTrigger overfilled")
        .keeps("BALL_2", "TwoCan")
        .keeps("BALL_3", "TwoCan")
        .scores(2, 2)
        .pointAt("BALL_2", From::entry)
        .pointAt("BALL_3", From::entry)
        .goes("BALL_2", From::entry, 3)
        .goes("BALL_3", From::entry, 1)
        .goes("TwoCanRim", From::entry, 1, "BALL_3"),
    FixtureCase("basket2CanTrigger within its one point")
        .keeps("BALL_2", "TwoCan")
        .scores(1, 1)
        .pointAt("BALL_2", From::entry)
        .goes("BALL_2", From::entry, 3)
        .stays("TwoCanRim")
        .inPartOnly(),
    FixtureCase("basketHideTrigger")
        .keeps("BALL_4", "Hide")
        .scores(1, 1)
        .pointAt("BALL_4", From::entry)
        .goes("BALL_4", From::entry, 3)
        .stays("HideRim"),
    FixtureCase("oneBasketHideTrigger")
        .keeps("BALL_5", "OneHide")
        .keeps("BALL_6", "OneHide")
        .scores(1, 1)
        .pointAt("BALL_5", From::entry)
        .goes("BALL_5", From::entry, 1)
        .goes("OneHideRim", From::entry, 1, "BALL_5")
        .stays("BALL_6"),
    FixtureCase("basketCanTrigger").keeps("BALL_7", "Bounce").scores(1, 1, 1).goes("BALL_7", From::entry, 3),
};

// The shown states are read at the end of the run, so the last point decides them: in the pair
// case B closes after A and reopens it, which requires BALL_1 to enter later than BALL_0. The two
// cases after it end differently and are therefore kept out of the whole scene. The one without
// movers takes out all the balls and checks only what the baskets do at the start.
const std::vector<FixtureCase> kCoverScene = {
    FixtureCase("basketTriggerCover pair")
        .keeps("BALL_0", "A")
        .keeps("BALL_1", "B")
        .scores(2, 2)
        .pointAt("BALL_0", From::entry)
        .pointAt("BALL_1", From::entry)
        .goes("BALL_0", From::entry, 5)
        .goes("BALL_1", From::entry, 5)
        .shows("ALid", false)
        .shows("AFlag", true)
        .shows("BLid", true)
        .shows("BFlag", false),
    FixtureCase("basketTriggerCover, only A scored")
        .keeps("BALL_0", "A")
        .scores(1, 1)
        .pointAt("BALL_0", From::entry)
        .shows("ALid", true)
        .shows("AFlag", false)
        .shows("BLid", false)
        .shows("BFlag", true)
        .inPartOnly(),
    FixtureCase("basketTriggerCover, lids lifted at the start")
        .shows("ALid", false)
        .shows("AFlag", true)
        .shows("BLid", false)
        .shows("BFlag", true)
        .inPartOnly(),
    FixtureCase("basketTriggerCoverOne")
        .keeps("BALL_2", "C")
        .scores(1, 1)
        .pointAt("BALL_2", From::entry)
        .goes("BALL_2", From::entry, 5)
        .shows("CLid", true),
};

// Both scenes feed one suite and test names come from the labels, so a label must be unique across
// the two tables, even after its spaces and commas become underscores.
std::vector<SceneCase> basketCases() {
    std::vector<SceneCase> out;
    addCases(out, "triggers_basket.json", kBasketScene);
    addCases(out, "triggers_cover.json", kCoverScene);
    return out;
}

class BasketFixtureTest : public testing::TestWithParam<SceneCase> {};

} // namespace

TEST_P(BasketFixtureTest, ScoresAndRemovalsFollowTheLayout) {
    // The longest delay is five seconds, so 7.5 leaves 2.5 seconds for the fall and for seeing the
    // removal. A longer delay in a table needs a longer run here as well.
    runCase(GetParam().file, GetParam().c, 7.5);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BasketFixtureTest, testing::ValuesIn(basketCases()), caseName);

TEST(BasketFixtures, EachWholeSceneDoesWhatItsCasesDo) {
    for (auto& [file, cases] :
         {std::pair{"triggers_basket.json", kBasketScene}, {"triggers_cover.json", kCoverScene}}) {
        SCOPED_TRACE(file);
        // A ball added to a fixture must also be named in a case that is part of the whole scene,
        // or this run fails. Scores and sounds are compared as sums over those cases, so a point
        // made twice or by the wrong ball shows up here.
        runWholeScene(file, cases, 7.5);
    }
}
