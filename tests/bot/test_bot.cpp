// The searching bot on the basket stall: it must find the throw that scores by playing, score well
// within the game's 122 seconds, and do better than throwing at random.
#include "bot/Bot.h"
#include "bot/SwipeSearch.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

struct BotFixture : ::testing::Test {
    std::string dir = qetest::tempDir("bot");
    bot::GameSetup setup;

    void SetUp() override {
        setup.contentDir = QUINDLE_SOURCE_CONTENT;
        setup.dataDir = dir + "/play";
        setup.sceneFile = std::string(QUINDLE_TEST_FIXTURES) + "/scenes/template_basket.json";
        setup.seed = 1;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

} // namespace

TEST_F(BotFixture, SearchScoresOnTheStallAndBeatsRandomSwipes) {
    bot::BotOptions o;
    o.candidates = 24;
    bot::BotResult b = bot::playBot(setup, o);
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_GE(b.score, 5);
    EXPECT_GE(b.throws, b.score);
    EXPECT_GT(b.plays, 2) << "the swipes came from restarted games";

    double sum = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        bot::BotResult r = bot::playRandom(setup, seed);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_GT(r.throws, 30) << "a throw whenever a ball is ready, for the whole game";
        sum += r.score;
    }
    EXPECT_GT(b.score, sum / 3);
}

// Two quick shipped games of different kinds, as a guard on the engine and the props: a change that
// made them unwinnable, or winnable by throwing at random, shows here.
TEST_F(BotFixture, ShippedGamesNeedAimAndCanBeWon) {
    for (int scene : {25, 54}) { // tennis box on a stool, cups in a pool
        SCOPED_TRACE("scene " + std::to_string(scene));
        setup.sceneFile.clear();
        setup.sceneIndex = scene;
        bot::BotResult b = bot::playBot(setup, {});
        ASSERT_TRUE(b.ok) << b.error;
        EXPECT_GE(b.score, b.target) << "the bot reaches the base target";
        bot::BotResult r = bot::playRandom(setup, 1);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_LT(r.score * 2, b.target) << "throwing at random does not get half way";
    }
}

// Past one and a half times the target the search stops: the saved game seconds belong to games
// still short of theirs. The game played still reaches what the plan reached.
TEST_F(BotFixture, StopsSearchingWellPastTheTarget) {
    setup.sceneFile.clear();
    setup.sceneIndex = 25;
    bot::BotOptions stopping, never;
    stopping.balls = never.balls = 30;
    never.pastTarget = 0;
    bot::BotResult a = bot::playBot(setup, stopping), b = bot::playBot(setup, never);
    ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
    EXPECT_EQ(b.searchedBalls, 30) << "with no stop every ball up to the limit is searched";
    EXPECT_LT(a.searchedBalls, b.searchedBalls);
    EXPECT_LT(a.plays, b.plays);
    EXPECT_GE(a.score, a.target * 3 / 2);
}

TEST_F(BotFixture, SameSeedSameGame) {
    bot::BotOptions o;
    o.candidates = 6;
    o.balls = 3;
    bot::BotResult a = bot::playBot(setup, o), b = bot::playBot(setup, o);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.throws, b.throws);
}

TEST_F(BotFixture, MissingSceneIsAnError) {
    setup.sceneFile = dir + "/nothing.json";
    bot::BotResult r = bot::playBot(setup, {});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST(SwipeSearch, GridCoversTheValidRangeStraightUpFirst) {
    for (int k : {1, 3, 24, 50}) {
        std::vector<bot::Swipe> g = bot::gridCandidates(k);
        ASSERT_FALSE(g.empty()) << k;
        EXPECT_LE(static_cast<int>(g.size()), k) << k;
        EXPECT_EQ(g.front().dx, 0.0f) << k;
        for (const bot::Swipe& s : g) {
            EXPECT_GE(s.dy, bot::minDy) << k;
            EXPECT_LE(s.dy, bot::maxDy) << k;
            EXPECT_LE(std::fabs(s.dx), bot::maxAbsDx) << k;
        }
    }
    std::vector<bot::Swipe> g = bot::gridCandidates(24);
    EXPECT_EQ(g.size(), 24u);
    auto [lo, hi] = std::minmax_element(g.begin(), g.end(), [](auto& a, auto& b) { return a.dx < b.dx; });
    EXPECT_EQ(lo->dx, -bot::maxAbsDx);
    EXPECT_EQ(hi->dx, bot::maxAbsDx);
}

TEST(SwipeSearch, LocalCandidatesAreDistinctNeighboursInRange) {
    struct Case {
        bot::Swipe around;
        std::size_t atLeast;
    };
    // Inside the range every offset is a new swipe; in a corner the clamp folds some onto others.
    for (Case c :
         {Case{{0, 600}, 8}, Case{{bot::maxAbsDx, bot::maxDy}, 3}, Case{{-bot::maxAbsDx, bot::minDy}, 3}}) {
        std::vector<bot::Swipe> near = bot::localCandidates(c.around, 8, 24);
        EXPECT_GE(near.size(), c.atLeast);
        EXPECT_LE(near.size(), 8u);
        for (std::size_t i = 0; i < near.size(); ++i) {
            const bot::Swipe& n = near[i];
            EXPECT_TRUE(n.dx != c.around.dx || n.dy != c.around.dy);
            EXPECT_LE(std::fabs(n.dx - c.around.dx), bot::maxAbsDx) << "a neighbour, not a jump";
            EXPECT_GE(n.dy, bot::minDy);
            EXPECT_LE(n.dy, bot::maxDy);
            EXPECT_LE(std::fabs(n.dx), bot::maxAbsDx);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_TRUE(near[j].dx != n.dx || near[j].dy != n.dy) << i << " repeats " << j;
        }
    }
}

TEST(SwipeSearch, PicksTheBestFirstOnTiesAndStopsAtEnough) {
    // A tiny landscape: the value peaks at dy 800, flat elsewhere.
    auto value = [](bot::Swipe s) { return s.dy == 800 ? 3 : (s.dy > 500 ? 1 : 0); };
    std::vector<bot::Swipe> c = {{0, 200}, {10, 600}, {20, 700}, {30, 800}, {40, 900}};
    bot::Choice all = bot::pickBest(c, value, 99);
    EXPECT_EQ(all.gain, 3);
    EXPECT_EQ(all.swipe.dx, 30);
    EXPECT_EQ(all.tried, 5);

    bot::Choice early = bot::pickBest(c, value, 1);
    EXPECT_EQ(early.gain, 1);
    EXPECT_EQ(early.swipe.dx, 10) << "the first of the equal ones";
    EXPECT_EQ(early.tried, 2);

    bot::Choice none = bot::pickBest({}, value, 1);
    EXPECT_EQ(none.gain, -1);
    EXPECT_EQ(none.tried, 0);
}

// The quindle-bot command line: a bad one is refused with a message and exit code 2 before anything
// plays; one it accepts goes on to the game, here a scene that is not there (exit code 1).
TEST(BotCommandLine, RefusesBadArgumentsAndNamesThem) {
    struct Case {
        std::vector<const char*> args;
        int code;
        const char* mention; // in what the bot wrote
    };
    const char* content = QUINDLE_SOURCE_CONTENT;
    for (const Case& c : std::vector<Case>{
             {{"quindle-bot"}, 2, "give either --scene or --all"},
             {{"quindle-bot", "--all", "--scene", "3"}, 2, "give either --scene or --all"},
             {{"quindle-bot", "--scene"}, 2, "quindle-bot: --scene needs a value\nusage: quindle-bot"},
             {{"quindle-bot", "--frob", "1"}, 2, "unknown argument '--frob'"},
             {{"quindle-bot", "--all", "--jobs", "0"}, 2, "bad value '0' for --jobs"},
             {{"quindle-bot", "--all", "--jobs", "1e30"}, 2, "bad value '1e30' for --jobs"},
             {{"quindle-bot", "--all", "--seed", "-1"}, 2, "bad value '-1' for --seed"},
             {{"quindle-bot", "--all", "--settle", "inf"}, 2, "bad value 'inf' for --settle"},
             {{"quindle-bot", "--all", "--candidates", "many"}, 2, "bad value 'many' for --candidates"},
             {{"quindle-bot", "--all", "--random-seeds", "0"}, 2, "bad value '0' for --random-seeds"},
             {{"quindle-bot", "--help"}, 0, "usage: quindle-bot --scene FILE|N"},
             {{"quindle-bot", "--content", content, "--scene", "/nonexistent/none.json", "--balls", "2.9"},
              1,
              "quindle-bot: /nonexistent/none.json:"},
             {{"quindle-bot", "--content", content, "--scene", "1e30"}, 1, "no scene with build index"},
         }) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = bot::botMain(static_cast<int>(c.args.size()), c.args.data());
        std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << said;
        EXPECT_NE(said.find(c.mention), std::string::npos) << said;
    }
}
