// The three run builders on a live run manager, the walk through a run, and the singleton.
#include "RunSupport.h"

#include "platform/log/Log.h"
#include "run/GameCatalogue.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "scene/multiEndEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>

using runtest::RunWorld;

namespace {

// Finds the catalogue row that owns a scene, as run records carry a scene number but no catalogue
// index. The -1 for an unknown scene must be ruled out before the result is used as a subscript.
int catalogueIndexOfScene(int scene) {
    for (const auto& e : gameCatalogue)
        if (e.scene == scene) return e.index;
    return -1;
}

// Compares whole lines, so a longer line that merely contains the text does not count. Tests clear
// the log first to keep earlier lines from matching.
bool logged(const std::string& line) {
    const auto& l = qe::logLines();
    return std::find(l.begin(), l.end(), line) != l.end();
}

} // namespace

TEST(RunBuilders, CompetitionIsTenDistinctGamesWithRisingTargets) {
    RunWorld r;
    // Both flags and the position start out wrong for a competition, so the checks below show that
    // startGame() resets them and does not rely on a fresh manager.
    utilityEngine::enjoyMode() = utilityEngine::isMultiplayerMode() = true;
    r.run->currentGame = 4;
    qe::clearLog();
    r.run->startGame();

    EXPECT_TRUE(logged("SS! startGame"));
    EXPECT_FALSE(utilityEngine::enjoyMode());
    EXPECT_FALSE(utilityEngine::isMultiplayerMode());
    EXPECT_EQ(r.run->currentGame, 0);
    ASSERT_EQ(r.run->gameList.size(), 10u);
    std::set<int> indexes;
    for (int turn = 0; turn < 10; ++turn) {
        const kavoGame& g = r.run->gameList[turn];
        int k = catalogueIndexOfScene(g.gameSceneNumber);
        ASSERT_GE(k, 0) << "turn " << turn;
        indexes.insert(k);
        EXPECT_EQ(g.rank, turn);
        // The target depends on the turn as well as the game: base 27 drawn at turn 0 gives 16,
        // while at turn 9 it stays 27.
        EXPECT_EQ(g.target, utilityEngine::getCompetitionTarget(turn, gameCatalogue[k].baseTarget));
        EXPECT_EQ(g.time, 60);
        EXPECT_EQ(g.totalGameCount, 10);
    }
    // The set drops repeats, so ten entries mean that no game was drawn twice.
    EXPECT_EQ(indexes.size(), 10u);
}

// Repeats the draw by hand: one random key per catalogue index, taken in index order, then the
// indexes sorted by key and the first ten used as turns.
TEST(RunBuilders, CompetitionDrawSortsRandomKeysWithTiesInIndexOrder) {
    RunWorld r;
    for (std::uint64_t seed : {3u, 11u, 2024u}) {
        r.w.rt->seed(seed);
        std::array<float, gameCount> key{};
        for (float& k : key)
            k = r.w.rt->random01();
        std::array<int, gameCount> order{};
        std::iota(order.begin(), order.end(), 0);
        // A stable sort is needed here, since it leaves equal keys in the index order set up by
        // iota.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] < key[b]; });

        // Seeding again with the same value makes startGame() receive the same keys. The
        // comparison holds only while it draws one key per game, in index order, before using any
        // other random number.
        r.w.rt->seed(seed);
        r.run->startGame();
        for (int turn = 0; turn < 10; ++turn)
            EXPECT_EQ(r.run->gameList[turn].gameSceneNumber, gameCatalogue[order[turn]].scene)
                << "seed " << seed << " turn " << turn;
    }
}

TEST(RunBuilders, PracticeIsOneGameAtItsBaseTarget) {
    RunWorld r;
    utilityEngine::isMultiplayerMode() = true;
    // Leaves a ten-game list at position 1, so the practice run has to replace the list and return
    // the position to 0.
    r.run->startGame();
    r.run->nextGame();
    qe::clearLog();
    r.run->startPracticeGame(23);

    EXPECT_TRUE(logged("SS! startPracticeGame"));
    EXPECT_TRUE(utilityEngine::enjoyMode());
    EXPECT_FALSE(utilityEngine::isMultiplayerMode());
    EXPECT_EQ(r.run->currentGame, 0);
    ASSERT_EQ(r.run->gameList.size(), 1u);
    const kavoGame& g = r.run->getCurrentGame();
    // In a practice run the rank holds the catalogue index, not a turn. The target is the plain
    // base of row 23, which is 3, without the reduction a competition turn applies.
    EXPECT_EQ(g.rank, 23);
    EXPECT_EQ(g.gameSceneNumber, 23);
    EXPECT_EQ(g.target, 3);
    EXPECT_EQ(g.time, 60);
    EXPECT_EQ(g.totalGameCount, 1);
    EXPECT_TRUE(r.run->isLastGame());
}

TEST(RunBuilders, MatchListGivesOneRecordPerToken) {
    RunWorld r;
    // Stands for the result of an earlier match; starting a new one must set both values back to
    // 0.
    multiEndEngine::score() = 17;
    multiEndEngine::shootedCount() = 15;
    qe::clearLog();
    ASSERT_TRUE(r.run->startMultiGame(57, "rival", 4, 2, "0-89-5"));

    EXPECT_TRUE(logged("SS! startMultiGame"));
    EXPECT_TRUE(utilityEngine::enjoyMode());
    EXPECT_TRUE(utilityEngine::isMultiplayerMode());
    EXPECT_EQ(multiEndEngine::id(), 57);
    EXPECT_EQ(multiEndEngine::multiCup(), 2);
    EXPECT_EQ(multiEndEngine::username(), "rival");
    EXPECT_EQ(multiEndEngine::userChar(), 4);
    EXPECT_EQ(multiEndEngine::score(), 0);
    EXPECT_EQ(multiEndEngine::shootedCount(), 0);
    // Catalogue indexes 0, 89 and 5 translated to their scenes. The order follows the list, with
    // no sorting.
    const int scenes[] = {7, 90, 26};
    ASSERT_EQ(r.run->gameList.size(), 3u);
    for (int p = 0; p < 3; ++p) {
        const kavoGame& g = r.run->gameList[p];
        EXPECT_EQ(g.rank, p);
        EXPECT_EQ(g.gameSceneNumber, scenes[p]);
        // Each match game gets 999 in place of its base target, which would be 27, 20 and 15 for
        // these three.
        EXPECT_EQ(g.target, 999);
        EXPECT_EQ(g.totalGameCount, 3);
    }
}

TEST(RunBuilders, BadMatchListFailsAndLoadsNoScene) {
    // The parser is strict and one bad token rejects the whole list: an empty list or piece, a
    // sign, a space, a letter, an index of 90 or more, or a number too large for an int. Good
    // tokens ahead of the bad one, as in "0-89-5a", do not save it.
    for (const char* list :
         {"", "0--5", "0-5-", "-3", "0-x", "0-90", "0-89-5a", "7- 8", "3-+4", "99999999999"}) {
        RunWorld r;
        const int before = r.w.rt->sceneIndex;
        navigationEngine::actionStartMultiGame(0, "", 0, 13, list);
        EXPECT_FALSE(r.w.rt->sceneLoadPending()) << "list \"" << list << "\"";
        EXPECT_EQ(r.settle(), before) << "list \"" << list << "\"";
        EXPECT_TRUE(r.loaded.empty()) << "list \"" << list << "\"";
        // The route gives back no result, so the builder is also called directly to check that it
        // reports the failure.
        EXPECT_FALSE(r.run->startMultiGame(0, "", 0, 13, list)) << "list \"" << list << "\"";
    }
}

TEST(RunBuilders, WalkingARunEndsAtItsLastGame) {
    RunWorld r;
    r.run->startGame();
    EXPECT_FALSE(r.run->isLastGame());
    for (int k = 1; k < 10; ++k) {
        // nextGame() moves the position first and then returns the scene of the game it has
        // reached, so step k yields entry k.
        EXPECT_EQ(r.run->nextGame(), r.run->gameList[k].gameSceneNumber);
        EXPECT_EQ(r.run->currentGame, k);
        // Comparing addresses shows that getCurrentGame() refers to the list entry itself and not
        // to a copy.
        EXPECT_EQ(&r.run->getCurrentGame(), &r.run->gameList[k]);
        EXPECT_EQ(r.run->isLastGame(), k == 9) << "game " << k;
    }
}

TEST(RunBuilders, ASecondManagerInALoadedSceneLeavesTheFirstAndItsRun) {
    RunWorld r;
    std::string menu = qetest::writeFile(r.w.content + "/scenes", "menu.json",
                                         R"({"format": 1, "objects": [
                                             {"name": "Run2", "components": {"utilityEngine": {}}}]})");
    // Scene 1 now contains a manager of its own, so going home brings a second one into the world.
    r.w.rt->setBuildEntry(1, menu);
    // The list may name a game more than once. Four games at position 1 form a state that a newly
    // created manager would not have, so a lost or replaced run is noticed.
    r.run->startMultiGame(8, "x", 1, 3, "4-4-4-1");
    r.run->nextGame();

    navigationEngine::actionGoHome();
    EXPECT_EQ(r.settle(), 1);
    r.w.frames(1);
    EXPECT_EQ(utilityEngine::Instance(), r.run);
    // The newcomer's object is gone, while the first manager's object and its run remain.
    EXPECT_EQ(r.w.obj("Run2"), nullptr);
    EXPECT_NE(r.w.obj("Run"), nullptr);
    EXPECT_EQ(r.run->gameList.size(), 4u);
    EXPECT_EQ(r.run->currentGame, 1);
}
