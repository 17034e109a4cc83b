// The end of practice and match games in the fixture scene: a practice best and its stars, a match
// game that goes on to the next with no panel, and home in the middle of a match.
#include "GameEndWorld.h"

#include "run/navigationEngine.h"
#include "services/GameServiceIds.h"
#include "services/LocalGamesService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using getest::GameEndWorld;

namespace {

// Scores `points`: one real throw (which starts the clock) and the rest as balls dropped into the
// basket together.
void scoreWithOneThrow(GameEndWorld& g, int points) {
    ASSERT_TRUE(g.scoreTo(1));
    for (int i = 1; i < points; ++i)
        g.dropBall("BALL_" + std::to_string(100 + i),
                   {-1.0f + 0.5f * static_cast<float>(i % 5), 1.5f + 0.4f * static_cast<float>(i / 25),
                    -3.5f + 0.5f * static_cast<float>((i / 5) % 5)});
    ASSERT_TRUE(g.runUntil([&] { return scoreBoardEngine::score() >= points; }, 3.0));
}

std::vector<std::string> pieces(const std::string& dashList) {
    std::vector<std::string> out(1);
    for (char ch : dashList)
        if (ch == '-')
            out.emplace_back();
        else
            out.back() += ch;
    return out;
}

} // namespace

TEST(GameEndPractice, ANewBestIsStoredWithTheLeaderboardSumAndAnEqualScoreChangesNothing) {
    // Catalogue index 1 (scene 20) has a base target of 42: one star from 21, two from 31.
    struct Case {
        const char* name;
        int best;
        int score;
        bool newBest;
        int pictures; // stars shown one after the other
    };
    const Case cases[] = {
        {"beaten", 20, 25, true, 2},
        {"equalled", 20, 20, false, 1},
        {"first best, two stars", 0, 32, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stored = "0-" + std::to_string(c.best) + "-0-7";
        GameEndWorld g({}, {{"GAMESCORES", stored}});
        navigationEngine::actionStartPracticeGame(1);
        ASSERT_EQ(g.settle(), 20);
        scoreWithOneThrow(g, c.score);
        ASSERT_TRUE(g.runUntil([] { return gameEndEngine::isGameOver(); }, 130));
        g.w.run->runFor(8.1);

        EXPECT_TRUE(g.shown("HUD/PanelEnd/Practice"));
        EXPECT_FALSE(g.shown("HUD/PanelEnd/Win"));
        EXPECT_FALSE(g.shown("HUD/PanelEnd/Lose"));
        EXPECT_EQ(g.text("HUD/PanelEnd/EndScore"), std::to_string(c.score));
        EXPECT_EQ(g.text("HUD/PanelEnd/ShootCount"), "1");
        EXPECT_EQ(g.played("05_win") + g.played("06_lose"), 0);
        EXPECT_EQ(g.bucks(), 0);
        EXPECT_EQ(g.analytics("eventGameFinish"),
                  std::vector<std::string>{"rank: 2scene: 20, isWin: False, enjoyMode: True"});

        const std::string now = g.rt().settings->getString("GAMESCORES");
        const int sum = (c.newBest ? c.score : c.best) + 7;
        const std::string report =
            "SS! score:" + std::to_string(sum) + " id:" + GameServiceIds::leaderboard_the_best;
        if (c.newBest) {
            auto p = pieces(now);
            ASSERT_EQ(p.size(), 90u);
            EXPECT_EQ(p[1], std::to_string(c.score));
            EXPECT_EQ(p[3], "7"); // the other bests are kept
            EXPECT_TRUE(g.shown("HUD/PanelEnd/NewHighScore"));
            EXPECT_EQ(g.text("HUD/PanelEnd/NewHighScore"), "NEW HIGH SCORE");
            EXPECT_EQ(getest::logCount(report), 1);
            EXPECT_EQ(g.games()->state.leaderboards.at(GameServiceIds::leaderboard_the_best).last, sum);
        } else {
            EXPECT_EQ(now, stored);
            EXPECT_FALSE(g.shown("HUD/PanelEnd/NewHighScore"));
            EXPECT_FALSE(getest::logHasPart("id:" + GameServiceIds::leaderboard_the_best));
        }
        EXPECT_EQ(practiceEngine::getScore(1), c.newBest ? c.score : c.best);

        // Stars: the first after 0.5 s, each further one with a coin sound, 0.5 s apart.
        EXPECT_EQ(g.obj("HUD/PanelEnd/Stars")->image->picture, "star_scene");
        g.w.run->runFor(0.5);
        EXPECT_EQ(g.obj("HUD/PanelEnd/Stars")->image->picture, "star_0");
        g.w.run->runFor(0.5 * c.pictures);
        EXPECT_EQ(g.obj("HUD/PanelEnd/Stars")->image->picture, "star_" + std::to_string(c.pictures - 1));
        EXPECT_EQ(g.played("14_coinflic"), c.pictures - 1);
        // The interstitial 1.0 s after the panel.
        EXPECT_NE(g.rt().find("AdInterstitial"), nullptr);
        EXPECT_FALSE(g.shown("HUD/PanelReward"));
    }
}

TEST(GameEndMatch, AMatchGameGoesOnAfterEightSecondsWithNoPanelAndAddsItsTotals) {
    GameEndWorld g;
    navigationEngine::actionStartMultiGame(57, "rival", 3, 1, "12-1-3");
    ASSERT_EQ(g.settle(), 19);
    EXPECT_EQ(scoreBoardEngine::target(), 0);
    scoreWithOneThrow(g, 3);
    // A match game never ends by its score.
    g.w.run->runFor(60);
    EXPECT_FALSE(gameEndEngine::isGameOver());
    ASSERT_TRUE(g.runUntil([] { return gameEndEngine::isGameOver(); }, 80));
    const double overAt = g.rt().time;
    EXPECT_EQ(g.played("04_whistle"), 2); // the countdown's, then the end's

    g.w.run->runFor(overAt + 7.9 - g.rt().time);
    EXPECT_EQ(g.loaded.back(), 19);
    EXPECT_FALSE(g.shown("HUD/PanelEnd"));
    EXPECT_EQ(g.rt().find("AdInterstitial"), nullptr);
    EXPECT_EQ(multiEndEngine::score(), 0);
    ASSERT_TRUE(g.runUntil([&] { return g.loaded.back() != 19; }, 0.2));
    EXPECT_EQ(g.loaded.back(), 20); // the second game of the match
    g.w.frames(1);
    EXPECT_EQ(multiEndEngine::score(), 3);
    EXPECT_EQ(multiEndEngine::shootedCount(), 1);
    EXPECT_EQ(g.text("HUD/Score"), "3"); // the match so far
    EXPECT_EQ(g.bucks(), 0);
    EXPECT_TRUE(g.analytics("eventGameFinish").empty());
    EXPECT_EQ(g.played("00_menu"), 1 + 3); // the loading panel, then the new countdown's pictures
}

TEST(GameEndMatch, HomeDuringAMatchGameStillAddsItsScore) {
    struct Case {
        int id, cup;
        int scene;
    };
    for (Case c : {Case{57, 1, 4}, Case{0, 13, 98}, Case{0, 15, 98}, Case{0, 5, 4}}) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " cup " + std::to_string(c.cup));
        GameEndWorld g;
        navigationEngine::actionStartMultiGame(c.id, "", 0, c.cup, "12-1");
        ASSERT_EQ(g.settle(), 19);
        multiEndEngine::score() = 10; // as if earlier games had been played
        multiEndEngine::shootedCount() = 4;
        ASSERT_TRUE(g.scoreTo(2));
        const int menuSounds = g.played("00_menu");
        ASSERT_TRUE(g.press("HUD/BtnHomeHud")); // the route is taken on release, the scene goes then
        EXPECT_EQ(g.loaded.back(), c.scene);
        EXPECT_TRUE(gameEndEngine::paused()); // the loading panel's; the next game's countdown clears it
        EXPECT_EQ(g.played("00_menu"), menuSounds + 1);
        EXPECT_EQ(multiEndEngine::score(), 12);
        EXPECT_EQ(multiEndEngine::shootedCount(), 6);
    }
}

TEST(GameEndMatch, HomeDuringTheSettlingAddsTheGameOnce) {
    GameEndWorld g;
    navigationEngine::actionStartMultiGame(57, "rival", 3, 1, "12-1-3");
    ASSERT_EQ(g.settle(), 19);
    ASSERT_TRUE(g.scoreTo(2));
    ASSERT_TRUE(g.runUntil([] { return gameEndEngine::isGameOver(); }, 135));
    g.w.run->runFor(2.0);
    ASSERT_TRUE(g.press("HUD/BtnHomeHud"));
    EXPECT_EQ(g.loaded.back(), navigationEngine::sceneMultiEnd);
    g.w.run->runFor(10);
    EXPECT_EQ(g.loaded.back(), navigationEngine::sceneMultiEnd);
    EXPECT_EQ(multiEndEngine::score(), 2);
    EXPECT_EQ(multiEndEngine::shootedCount(), 2);
}
