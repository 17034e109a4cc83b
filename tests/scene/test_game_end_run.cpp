// Whole competitions, headless, on the fixture game scene behind every game index: a driver that
// swipes until each target is reached and presses next, through to the winner screen; and a lost
// game replayed after a rewarded video, after which the run goes on.
#include "GameEndWorld.h"

#include "run/navigationEngine.h"
#include "services/GameServiceIds.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalGamesService.h"
#include "services/achievementManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using getest::GameEndWorld;

namespace {

// Plays the loaded competition game to a win and waits for its panel, with the interstitial closed.
void winGame(GameEndWorld& g) {
    ASSERT_TRUE(g.scoreTo(scoreBoardEngine::target()));
    ASSERT_TRUE(g.runUntil([&] { return g.shown("HUD/PanelEnd/Win"); }, 8.5));
    g.w.run->runFor(1.1);
    g.closeInterstitial();
}

} // namespace

TEST(CompetitionRun, TenWonGamesReachTheWinnerScreenWithAMillion) {
    GameEndWorld g;
    navigationEngine::actionStartNewGame();
    const std::vector<kavoGame> games = g.run().gameList;
    ASSERT_EQ(games.size(), 10u);
    for (int turn = 0; turn < 10; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_EQ(g.settle(), games[turn].gameSceneNumber);
        ASSERT_EQ(scoreBoardEngine::rank(), turn);
        ASSERT_EQ(scoreBoardEngine::target(), games[turn].target);
        winGame(g);
        EXPECT_EQ(g.bucks(), utilityEngine::getBucksSum(turn));
        EXPECT_EQ(g.text("HUD/PanelEnd/EndScore"),
                  g.obj("ScoreBoard")->get<scoreBoardEngine>()->bucket[turn]);
        ASSERT_TRUE(g.press("HUD/PanelEnd/BtnNext"));
    }
    EXPECT_EQ(g.settle(), navigationEngine::sceneWinner);
    EXPECT_EQ(g.bucks(), 1000000);

    LocalGamesService& service = *g.games();
    for (int rank = 0; rank < 10; ++rank) {
        const std::string id = achievementManager::achievementFor(rank);
        SCOPED_TRACE(id);
        EXPECT_EQ(getest::logCount("achievement =>" + id), 1);
        ASSERT_EQ(service.state.achievements.count(id), 1u);
        EXPECT_EQ(service.state.achievements.at(id), 100.0);
    }
    EXPECT_EQ(service.state.leaderboards.at(GameServiceIds::leaderboard_the_richest).last, 1000000);
    const auto finished = g.analytics("eventGameFinish");
    ASSERT_EQ(finished.size(), 10u);
    for (int turn = 0; turn < 10; ++turn)
        EXPECT_EQ(finished[turn], "rank: " + std::to_string(turn + 1) +
                                      "scene: " + std::to_string(games[turn].gameSceneNumber) +
                                      ", isWin: True, enjoyMode: False");
}

TEST(CompetitionRun, ALostGameReplayedAfterARewardedVideoContinuesTheRun) {
    GameEndWorld g;
    navigationEngine::actionStartNewGame();
    const std::vector<kavoGame> games = g.run().gameList;
    ASSERT_EQ(g.settle(), games[0].gameSceneNumber);
    winGame(g);
    ASSERT_TRUE(g.press("HUD/PanelEnd/BtnNext"));
    ASSERT_EQ(g.settle(), games[1].gameSceneNumber);
    ASSERT_GE(games[1].target, 2);

    // One point, then the clock runs out: lost.
    ASSERT_TRUE(g.scoreTo(1));
    ASSERT_TRUE(g.runUntil([&] { return g.shown("HUD/PanelEnd/Lose"); }, 135));
    g.w.run->runFor(1.1);
    g.closeInterstitial();
    ASSERT_TRUE(g.shown("HUD/PanelReward"));

    // Skipping the video earns nothing and changes nothing.
    ASSERT_TRUE(g.press("HUD/PanelReward/BtnRewardYes"));
    ASSERT_NE(g.rt().find("AdRewarded"), nullptr);
    g.w.run->runFor(2.0);
    ASSERT_TRUE(g.press("AdRewardedClose")); // still "Skip"
    EXPECT_TRUE(adManager::isClosed());
    EXPECT_FALSE(adManager::isRewarded());
    const auto loads = g.loaded.size();
    g.w.run->runFor(3.0);
    EXPECT_EQ(g.loaded.size(), loads);
    EXPECT_TRUE(g.shown("HUD/PanelReward"));

    // The shown video cannot play again: this press loads another, the next one shows it.
    ASSERT_TRUE(g.press("HUD/PanelReward/BtnRewardYes"));
    EXPECT_EQ(g.rt().find("AdRewarded"), nullptr);
    g.w.run->runFor(g.ads().loadSeconds + 0.1);
    ASSERT_TRUE(g.press("HUD/PanelReward/BtnRewardYes"));
    ASSERT_NE(g.rt().find("AdRewarded"), nullptr);
    g.w.run->runFor(g.ads().rewardSeconds + 0.1);
    ASSERT_TRUE(g.press("AdRewardedClose"));

    // The same game again: same turn, same target, a fresh score.
    g.w.frames(1);
    ASSERT_EQ(g.loaded.size(), loads + 1);
    EXPECT_EQ(g.loaded.back(), games[1].gameSceneNumber);
    EXPECT_FALSE(adManager::isClosed());
    EXPECT_FALSE(adManager::isRewarded());
    g.w.frames(1);
    EXPECT_EQ(g.run().currentGame, 1);
    EXPECT_EQ(scoreBoardEngine::rank(), 1);
    EXPECT_EQ(scoreBoardEngine::target(), games[1].target);
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    EXPECT_FALSE(gameEndEngine::isGameOver());

    winGame(g);
    EXPECT_EQ(g.bucks(), 2000);
    ASSERT_TRUE(g.press("HUD/PanelEnd/BtnNext"));
    EXPECT_EQ(g.settle(), games[2].gameSceneNumber);
    EXPECT_EQ(scoreBoardEngine::rank(), 2);
}
