// The level ladder in the fixture game scene: 6.0 seconds with input paused before a competition
// game, the current turn's rung blinking four times and left highlighted; nothing in other games.
#include "scene/GameEndWorld.h"

#include "run/navigationEngine.h"

#include <gtest/gtest.h>

#include <string>

using getest::GameEndWorld;

TEST(LevelLadder, ACompetitionTurnBlinksItsRungWhileInputWaits) {
    for (int turn : {0, 4, 9}) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        GameEndWorld g;
        g.run().startGame();
        g.run().currentGame = turn;
        navigationEngine::actionPlayAgain();
        ASSERT_EQ(g.settle(), g.run().gameList[turn].gameSceneNumber);
        const double t0 = g.rt().time; // the scene started in this frame
        const std::string rung = "HUD/PanelLevels/Rung" + std::to_string(turn);
        const std::string own = "rung_" + std::to_string(turn);
        auto picture = [&](const std::string& path) { return g.obj(path)->image->picture; };

        EXPECT_EQ(getest::logCount("SS! levelsAnimation"), 1);
        EXPECT_TRUE(g.shown("HUD/PanelLevels"));
        for (int half = 0; half < 8; ++half) {
            g.w.run->runFor(t0 + 0.25 + 0.5 * half - g.rt().time);
            EXPECT_TRUE(gameEndEngine::paused()) << "at " << half;
            EXPECT_EQ(picture(rung), half % 2 == 0 ? own : "rung_on") << "at " << half;
            const int other = (turn + 1) % 10;
            EXPECT_EQ(picture("HUD/PanelLevels/Rung" + std::to_string(other)),
                      "rung_" + std::to_string(other));
        }
        EXPECT_EQ(g.played("01_level"), 0);
        g.w.run->runFor(t0 + 4.1 - g.rt().time);
        ASSERT_EQ(g.played("01_level"), 1);
        g.w.run->runFor(t0 + 5.9 - g.rt().time);
        EXPECT_TRUE(gameEndEngine::paused());
        EXPECT_EQ(picture(rung), "rung_on"); // left highlighted
        g.w.run->runFor(t0 + 6.1 - g.rt().time);
        EXPECT_FALSE(gameEndEngine::paused());
        EXPECT_EQ(g.obj("HUD/PanelLevels"), nullptr); // removed
        // The throw controller's own wait ends with it: the first swipe is taken.
        ASSERT_TRUE(g.throwStraight());
        g.w.frames(1);
        EXPECT_EQ(scoreBoardEngine::shootedCount(), 1);
    }
}

TEST(LevelLadder, OtherGamesShowNoLadder) {
    struct Case {
        const char* name;
        bool practice;
    };
    for (Case c : {Case{"practice", true}, Case{"match", false}}) {
        SCOPED_TRACE(c.name);
        GameEndWorld g;
        gameEndEngine::paused() = true; // left by the loading panel of the scene before
        if (c.practice)
            navigationEngine::actionStartPracticeGame(4);
        else
            navigationEngine::actionStartMultiGame(57, "rival", 1, 1, "4-5");
        ASSERT_EQ(g.settle(), 11);
        EXPECT_EQ(g.obj("HUD/PanelLevels"), nullptr);
        EXPECT_EQ(getest::logCount("SS! levelsAnimation"), 0);
        // A practice game takes input at once; a match game's countdown pauses it on its own.
        EXPECT_EQ(gameEndEngine::paused(), !c.practice);
        g.w.run->runFor(8);
        EXPECT_EQ(g.played("01_level"), 0);
        EXPECT_FALSE(gameEndEngine::paused());
    }
}
