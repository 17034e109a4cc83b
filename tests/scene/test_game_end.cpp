// The end of a competition game in the fixture scene, with real physics: when it ends, the 8.0
// second settling, the result read after it, the prize and the reports, the reward offer.
#include "GameEndWorld.h"

#include "run/navigationEngine.h"
#include "scene/timeTimer.h"
#include "services/GameServiceIds.h"
#include "services/LocalGamesService.h"
#include "services/ServiceSwitches.h"

#include <gtest/gtest.h>

using getest::GameEndWorld;

namespace {

// A competition whose first turn asks for `target` points, loaded and started.
void startCompetition(GameEndWorld& g, int target) {
    g.run().startGame();
    g.run().gameList[0].target = target;
    navigationEngine::actionPlayAgain(); // the current game of the run: the first
    ASSERT_EQ(g.settle(), g.run().gameList[0].gameSceneNumber);
    ASSERT_EQ(scoreBoardEngine::target, target);
}

} // namespace

TEST(GameEnd, CompetitionEndsAtTheStepItsTargetIsReachedAndPaysEightSecondsLater) {
    GameEndWorld g;
    startCompetition(g, 3);
    ASSERT_TRUE(g.scoreTo(2));
    EXPECT_FALSE(gameEndEngine::isGameOver);
    EXPECT_EQ(g.played("04_whistle"), 0);

    ASSERT_TRUE(g.scoreTo(3));
    g.w.frames(1); // every frame holds at least one physics step
    auto* basket = g.obj("Basket")->get<getest::fixtureScoreVolume>();
    auto* watch = g.obj("StepWatch")->get<getest::fixtureStepWatch>();
    // The first physics step that can see the point is the one that ends the game.
    EXPECT_TRUE(gameEndEngine::isGameOver);
    EXPECT_EQ(watch->targetSeenStep, basket->lastStep + 1);
    EXPECT_EQ(watch->gameOverStep, watch->targetSeenStep);
    EXPECT_EQ(g.played("04_whistle"), 1);
    const double overAt = g.rt().time;

    // The clock stops at its next tick and keeps its number.
    g.w.run->runFor(2.1);
    EXPECT_EQ(g.rt().findBehaviour<timeTimer>(), nullptr);
    const std::string clock = g.text("HUD/Time");

    // Nothing shows until the balls have had 8.0 seconds to settle.
    g.w.run->runFor(overAt + 7.9 - g.rt().time);
    EXPECT_FALSE(g.shown("HUD/PanelEnd"));
    EXPECT_EQ(g.bucks(), 0);
    g.w.run->runFor(0.2);
    EXPECT_TRUE(g.shown("HUD/PanelEnd/Win"));
    EXPECT_FALSE(g.shown("HUD/PanelEnd/Lose"));
    EXPECT_FALSE(g.shown("HUD/PanelEnd/Practice"));
    EXPECT_EQ(g.text("HUD/PanelEnd/EndScore"), "1.000");
    EXPECT_EQ(g.text("HUD/PanelEnd/ShootCount"), "3");
    EXPECT_EQ(g.text("HUD/PanelEnd/ShootRate"), "%100");
    EXPECT_EQ(g.played("05_win"), 1);
    EXPECT_EQ(g.bucks(), 1000);
    EXPECT_FALSE(g.shown("HUD/PanelReward"));

    // The interstitial comes 1.0 second after the result.
    EXPECT_EQ(g.rt().find("AdInterstitial"), nullptr);
    g.w.run->runFor(1.0);
    EXPECT_NE(g.rt().find("AdInterstitial"), nullptr);
    g.closeInterstitial();

    // Everything is paid and reported once, however long the panel stays up.
    g.w.run->runFor(30);
    EXPECT_EQ(g.text("HUD/Time"), clock);
    EXPECT_EQ(g.bucks(), 1000);
    EXPECT_EQ(getest::logCount("achievement =>" + GameServiceIds::achievement_win_1000), 1);
    EXPECT_EQ(getest::logCount("SS! score:1000 id:" + GameServiceIds::leaderboard_the_richest), 1);
    const auto& games = *g.games();
    EXPECT_EQ(games.state.achievements.at(GameServiceIds::achievement_win_1000), 100.0);
    EXPECT_EQ(games.state.leaderboards.at(GameServiceIds::leaderboard_the_richest).last, 1000);
    const int scene = g.run().gameList[0].gameSceneNumber;
    EXPECT_EQ(g.analytics("eventGameFinish"),
              std::vector<std::string>{"rank: 1scene: " + std::to_string(scene) + ", isWin: True, enjoyMode: False"});
    EXPECT_EQ(g.played("05_win"), 1);
}
