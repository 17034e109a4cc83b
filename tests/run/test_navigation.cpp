// Routes between scenes, on a runtime whose build list serves every index with a real (empty) scene.
#include "RunSupport.h"

#include "platform/log/Log.h"
#include "run/BuildConfig.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "scene/multiEndEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using runtest::RunWorld;

// A route only requests a load; the frame run by settle() carries it out. That is why the pending
// flag is checked between the two, and the scene index after.
TEST(Navigation, EachFixedRouteLoadsItsSceneAndKeepsTheManager) {
    struct Case {
        void (*route)();
        int scene;
    };
    const Case cases[] = {
        {navigationEngine::actionGoHome, 1},        {navigationEngine::actionGoWinner, 2},
        {navigationEngine::actionGoMultiHome, 3},   {navigationEngine::actionGoMultiEnd, 4},
        {navigationEngine::actionGoLeaderboard, 5}, {navigationEngine::actionGoMyGames, 6},
        {navigationEngine::actionGoMyEvent, 97},    {navigationEngine::actionGoEventEnd, 98},
    };
    RunWorld r;
    for (const Case& c : cases) {
        c.route();
        EXPECT_TRUE(r.w.rt->sceneLoadPending());
        EXPECT_EQ(r.settle(), c.scene);
        // The same pointer after every load shows that the manager outlives the scene change and
        // is not rebuilt.
        EXPECT_EQ(utilityEngine::Instance(), r.run);
    }
    // One entry per route, so no route loads twice. The fixture's own scene is missing from the
    // list because the recording hook is installed after that load.
    EXPECT_EQ(r.loaded, (std::vector<int>{1, 2, 3, 4, 5, 6, 97, 98}));
}

TEST(Navigation, CompetitionWalksItsTenGamesThenTheWinnerScreen) {
    RunWorld r;
    navigationEngine::actionStartNewGame();
    EXPECT_EQ(r.settle(), r.run->gameList[0].gameSceneNumber);
    for (int k = 1; k < 10; ++k) {
        navigationEngine::actionNextGame();
        EXPECT_EQ(r.settle(), r.run->gameList[k].gameSceneNumber) << "after game " << k;
    }
    // The run stands at its tenth game, position 9, so this call has no next game to load and goes
    // to the winner scene.
    navigationEngine::actionNextGame();
    EXPECT_EQ(r.settle(), navigationEngine::sceneWinner);
    // Ten games and the winner screen, with no extra load in between.
    EXPECT_EQ(r.loaded.size(), 11u);
}

TEST(Navigation, PlayAgainKeepsTheRunsPosition) {
    RunWorld r;
    navigationEngine::actionStartNewGame();
    r.settle();
    navigationEngine::actionNextGame();
    r.settle();
    navigationEngine::actionNextGame();
    EXPECT_EQ(r.settle(), r.run->gameList[2].gameSceneNumber);
    navigationEngine::actionPlayAgain(); // the third game was lost and is replayed
    EXPECT_EQ(r.settle(), r.run->gameList[2].gameSceneNumber);
    // Replaying loads the scene again but leaves the position at 2, which is why the next step
    // reaches game 3 and does not skip one.
    EXPECT_EQ(r.run->currentGame, 2);
    navigationEngine::actionNextGame();
    EXPECT_EQ(r.settle(), r.run->gameList[3].gameSceneNumber);
}

TEST(Navigation, TheEndOfARunGoesWhereItsKindBelongs) {
    struct Case {
        int id;
        int cup;
        const char* list;
        int end;
    };
    // The two cases with cups 13 and 15 finish at scene 98, those with cups 1 and 2 at scene 4.
    for (Case c :
         {Case{57, 2, "0-89-5", 4}, Case{0, 13, "0-89-5", 98}, Case{-2, 15, "12", 98}, Case{1, 1, "30", 4}}) {
        RunWorld r;
        navigationEngine::actionStartMultiGame(c.id, "rival", 2, c.cup, c.list);
        EXPECT_EQ(r.settle(), r.run->gameList[0].gameSceneNumber);
        // A list of one, such as "30", skips this loop: its first game is also its last, and the
        // next step leads straight to the end scene.
        for (std::size_t k = 1; k < r.run->gameList.size(); ++k) {
            navigationEngine::actionNextGame();
            EXPECT_EQ(r.settle(), r.run->gameList[k].gameSceneNumber);
        }
        navigationEngine::actionNextGame();
        EXPECT_EQ(r.settle(), c.end) << "id " << c.id << " list " << c.list;
    }
}

// The tokens are catalogue indexes, not scene numbers: index 0 is scene 7, 89 is scene 90 and 5 is
// scene 26. Scene 4 then closes the match.
TEST(Navigation, MatchListScenesAreLoadedInOrder) {
    RunWorld r;
    navigationEngine::actionStartMultiGame(57, "rival", 2, 1, "0-89-5");
    r.settle();
    navigationEngine::actionNextGame();
    r.settle();
    navigationEngine::actionNextGame();
    r.settle();
    navigationEngine::actionNextGame();
    r.settle();
    EXPECT_EQ(r.loaded, (std::vector<int>{7, 90, 26, 4}));
}

// Index 23 happens to have scene 23, so the same number appears in both roles. Replaying stays on
// it, and the next step ends the run because the list holds a single game.
TEST(Navigation, PracticeGameIsItsOwnRunOfOne) {
    RunWorld r;
    navigationEngine::actionStartPracticeGame(23);
    EXPECT_EQ(r.settle(), 23);
    navigationEngine::actionPlayAgain();
    EXPECT_EQ(r.settle(), 23);
    navigationEngine::actionNextGame();
    EXPECT_EQ(r.settle(), navigationEngine::sceneWinner);
}

TEST(Navigation, ReloadLoadsTheCurrentSceneAgain) {
    RunWorld r;
    navigationEngine::actionGoMyEvent();
    r.settle();
    navigationEngine::actionReloadScene();
    EXPECT_TRUE(r.w.rt->sceneLoadPending());
    EXPECT_EQ(r.settle(), 97);
    // The scene index would read 97 even if the reload did nothing; the second entry proves that a
    // load took place.
    EXPECT_EQ(r.loaded, (std::vector<int>{97, 97}));
}

TEST(Navigation, NoRunMeansNoGameLoads) {
    RunWorld r;
    // No run has been started, so the game list is empty and there is nothing to replay. Below, 90
    // is one past the last catalogue index.
    navigationEngine::actionPlayAgain();
    EXPECT_FALSE(r.w.rt->sceneLoadPending());
    navigationEngine::actionStartPracticeGame(90); // not a catalogue index
    EXPECT_FALSE(r.w.rt->sceneLoadPending());
}

TEST(Navigation, StoreLinksOpenTheConfiguredPages) {
    RunWorld r;
    ::setenv("QUINDLE_NO_OPEN_URL", "1", 1);
    const std::string page = navigationEngine::storePageUrl();
    const std::string search = navigationEngine::publisherSearchUrl();
    EXPECT_NE(page.find(buildConfig::storeId), std::string::npos) << page;
    // A placeholder left in the address would mean that its value was never filled in.
    EXPECT_EQ(page.find("{id}"), std::string::npos) << page;
    EXPECT_EQ(search.find("{publisher}"), std::string::npos) << search;
    // The expected text holds only for this publisher name, so a build configured with another one
    // skips the check. The space must appear percent-encoded as %20.
    if (std::string(buildConfig::publisher) == "Quindle Games") {
        EXPECT_NE(search.find("Quindle%20Games"), std::string::npos) << search;
    }

    // Emptied first, so that the lines found below can only come from the two actions that follow.
    qe::clearLog();
    navigationEngine::actionRate(true);
    navigationEngine::actionMoreGames();
    ::unsetenv("QUINDLE_NO_OPEN_URL");
    const auto& l = qe::logLines();
    EXPECT_NE(std::find(l.begin(), l.end(), "open url: " + page), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "open url: " + search), l.end());
    EXPECT_FALSE(r.w.rt->sceneLoadPending());
}
