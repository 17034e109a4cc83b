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
    ASSERT_EQ(scoreBoardEngine::target(), target);
}

} // namespace

TEST(GameEnd, CompetitionEndsAtTheStepItsTargetIsReachedAndPaysEightSecondsLater) {
    GameEndWorld g;
    startCompetition(g, 3);
    ASSERT_TRUE(g.scoreTo(2));
    EXPECT_FALSE(gameEndEngine::isGameOver());
    EXPECT_EQ(g.played("04_whistle"), 0);

    ASSERT_TRUE(g.scoreTo(3));
    g.w.frames(1); // every frame holds at least one physics step
    auto* basket = g.obj("Basket")->get<getest::fixtureScoreVolume>();
    auto* watch = g.obj("StepWatch")->get<getest::fixtureStepWatch>();
    // The first physics step that can see the point is the one that ends the game.
    EXPECT_TRUE(gameEndEngine::isGameOver());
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
              std::vector<std::string>{"rank: 1scene: " + std::to_string(scene) +
                                       ", isWin: True, enjoyMode: False"});
    EXPECT_EQ(g.played("05_win"), 1);
}

TEST(GameEnd, TheResultIsReadAfterTheSettling) {
    // How the game ended, and what arrives during the 8.0 seconds after.
    enum class Ending { TargetReached, TimeRanOut };
    enum class Late { Nothing, PointTakenBack, PointScored };
    struct Case {
        const char* name;
        Ending ending;
        Late late;
        bool win;
    };
    const Case cases[] = {
        {"target reached, nothing after", Ending::TargetReached, Late::Nothing, true},
        {"target reached, a point taken back", Ending::TargetReached, Late::PointTakenBack, false},
        {"time ran out one short", Ending::TimeRanOut, Late::Nothing, false},
        {"time ran out one short, a late ball scores", Ending::TimeRanOut, Late::PointScored, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEndWorld g;
        startCompetition(g, 2);
        ASSERT_TRUE(g.scoreTo(c.ending == Ending::TargetReached ? 2 : 1));
        ASSERT_TRUE(g.runUntil([] { return gameEndEngine::isGameOver(); }, 130));
        const double overAt = g.rt().time;
        EXPECT_FALSE(gameEndEngine::isTimeOver()); // consumed by the end detection
        if (c.ending == Ending::TimeRanOut) {
            // 61 ticks of 2.0 seconds after the first throw; no point came in that time.
            EXPECT_EQ(scoreBoardEngine::score(), 1);
            EXPECT_EQ(g.text("HUD/Time"), "0");
        }

        g.w.run->runFor(1.0);
        if (c.late == Late::PointTakenBack) g.dropIntoPenalty("BALL_90");
        if (c.late == Late::PointScored) g.dropIntoBasket("BALL_90");
        g.w.run->runFor(overAt + 8.1 - g.rt().time);

        EXPECT_EQ(scoreBoardEngine::score(), c.late == Late::Nothing
                                                 ? (c.ending == Ending::TargetReached ? 2 : 1)
                                             : c.late == Late::PointTakenBack ? 1
                                                                              : 2);
        EXPECT_EQ(g.shown("HUD/PanelEnd/Win"), c.win);
        EXPECT_EQ(g.shown("HUD/PanelEnd/Lose"), !c.win);
        EXPECT_EQ(g.played(c.win ? "05_win" : "06_lose"), 1);
        EXPECT_EQ(g.played(c.win ? "06_lose" : "05_win"), 0);
        EXPECT_EQ(g.played("04_whistle"), 1);
        EXPECT_EQ(g.bucks(), c.win ? 1000 : 0);
        EXPECT_EQ(getest::logCount("achievement =>" + GameServiceIds::achievement_win_1000), c.win ? 1 : 0);
        EXPECT_EQ(g.analytics("eventGameFinish").size(), 1u);
    }
}

TEST(GameEnd, ALostGameOffersTheRewardOnlyWhenAVideoIsLoaded) {
    struct Case {
        bool noFill;
        bool offered;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.noFill ? "no fill" : "video loaded");
        GameEndWorld g({{ServiceSwitches::adNoFill, c.noFill ? 1 : 0}});
        startCompetition(g, 5);
        ASSERT_TRUE(g.scoreTo(1));
        ASSERT_TRUE(g.runUntil([] { return gameEndEngine::isGameOver(); }, 130));
        g.w.run->runFor(8.1);
        EXPECT_TRUE(g.shown("HUD/PanelEnd/Lose"));
        EXPECT_FALSE(g.shown("HUD/PanelReward")); // not before the interstitial
        g.w.run->runFor(1.0);
        EXPECT_EQ(g.rt().find("AdInterstitial") != nullptr, !c.noFill);
        EXPECT_EQ(g.shown("HUD/PanelReward"), c.offered);
        EXPECT_EQ(g.analytics("eventRewardNotReady").size(), c.offered ? 0u : 1u);
        EXPECT_EQ(g.bucks(), 0);
        EXPECT_EQ(getest::logCount("achievement =>" + GameServiceIds::achievement_win_1000), 0);
    }
}

TEST(GameEnd, DecliningTheRewardShowsTheLosePanelAgain) {
    GameEndWorld g;
    startCompetition(g, 5);
    ASSERT_TRUE(g.scoreTo(1));
    ASSERT_TRUE(g.runUntil([] { return gameEndEngine::isGameOver(); }, 130));
    g.w.run->runFor(9.2);
    g.closeInterstitial();
    ASSERT_TRUE(g.press("HUD/PanelReward/BtnRewardNo"));
    EXPECT_FALSE(g.shown("HUD/PanelReward"));
    EXPECT_TRUE(g.shown("HUD/PanelEnd/Lose"));
    EXPECT_EQ(g.played("06_lose"), 2);
    const auto loads = g.loaded.size();
    g.w.run->runFor(20);
    EXPECT_EQ(g.loaded.size(), loads); // nothing reloads by itself
}

TEST(GameEnd, TheShotRateIsTheTruncatedPercentageOfHits) {
    struct Case {
        int shots, score;
        const char* rate;
    };
    const Case cases[] = {
        {10, 7, "%70"}, {3, 2, "%66"}, {3, -1, "%-33"}, {4, 0, "%0"}, {0, 0, "-"}, {0, 3, "-"},
    };
    GameEndWorld g;
    startCompetition(g, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.shots));
        g.obj("HUD/PanelEnd/ShootRate")->text->value = "-"; // the scene's own value
        scoreBoardEngine::shootedCount() = c.shots;
        scoreBoardEngine::score() = c.score;
        g.end().showEndPanel(false);
        EXPECT_EQ(g.text("HUD/PanelEnd/ShootRate"), c.rate);
        EXPECT_EQ(g.text("HUD/PanelEnd/ShootCount"), std::to_string(c.shots));
    }
}

TEST(GameEnd, OnlyTheFirstRouteOfAFrameIsTaken) {
    GameEndWorld g;
    startCompetition(g, 5);
    g.end().actionNextGame();
    g.end().actionNextGame(); // a second press before the scene has gone must not skip a game
    g.end().actionGoHome();
    g.w.frames(1);
    EXPECT_EQ(g.loaded.back(), g.run().gameList[1].gameSceneNumber);
    EXPECT_EQ(g.run().currentGame, 1);
    EXPECT_EQ(g.played("00_menu"), 1);
}
