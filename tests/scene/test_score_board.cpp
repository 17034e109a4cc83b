// The scoreboard's display on the fixture game scene: the points still missing and the badge in a
// competition, the score in practice, the match total plus the score in a multiplayer game.
#include "GameSceneWorld.h"

#include <gtest/gtest.h>

using namespace scenetest;

// Steps one running game through a list of scores and reads the board after each. The number shown
// is target minus score, so 16 - 15 gives "1"; from the target upwards it is empty and the badge
// takes its place.
TEST(ScoreBoard, CompetitionShowsMissingPointsThenTheBadge) {
    GameSceneWorld g;
    g.enter(Mode::competition, 16);
    g.w.frames(1);
    EXPECT_EQ(scoreBoardEngine::boardType(), 1);
    EXPECT_EQ(scoreBoardEngine::target(), 16);
    EXPECT_EQ(g.text("HUD/ScoreTitle"), "TARGET");
    EXPECT_TRUE(g.shown("HUD/Aim"));
    EXPECT_TRUE(g.shown("HUD/Level"));

    struct Step {
        int score;
        const char* shows;
        bool badge;
        bool won;
    };
    // The order matters, since all steps share one game: 17 checks that passing the target shows
    // no negative number, and the last 15 that neither the badge nor the finished state sticks
    // once reached.
    const Step steps[] = {
        {0, "16", false, false}, {15, "1", false, false}, {16, "", true, true},
        {17, "", true, true},    {15, "1", false, false}, // a point taken back shows what is missing again
    };
    for (const Step& s : steps) {
        // The score is written straight through the returned reference, with no throw; the frame
        // after it lets the board redraw before the text is read.
        scoreBoardEngine::score() = s.score;
        g.w.frames(1);
        EXPECT_EQ(g.text("HUD/Score"), s.shows) << "score " << s.score;
        EXPECT_EQ(g.shown("HUD/Badge"), s.badge) << "score " << s.score;
        EXPECT_EQ(scoreBoardEngine::isGameFinished(), s.won) << "score " << s.score;
    }
}

TEST(ScoreBoard, CompetitionShowsTheLadderAmountOfTheTurn) {
    struct Case {
        int turn;
        const char* amount;
    };
    // Turns count from 0, so turn 9 is the tenth entry of the list. The amounts are compared as
    // text, with dots between the thousands.
    const Case cases[] = {{0, "1.000"}, {3, "10.000"}, {7, "250.000"}, {9, "1.000.000"}};
    for (const Case& c : cases) {
        GameSceneWorld g;
        g.enter(Mode::competition, 10, c.turn);
        g.w.frames(1);
        EXPECT_EQ(scoreBoardEngine::rank(), c.turn);
        EXPECT_EQ(scoreBoardEngine::currentBucket(), c.amount) << "turn " << c.turn;
        EXPECT_EQ(g.text("HUD/Level/Amount"), c.amount) << "turn " << c.turn;
        EXPECT_EQ(scoreBoardEngine::gameSceneNumber(), g.run->gameList[c.turn].gameSceneNumber);
    }
}

TEST(ScoreBoard, PracticeShowsTheScoreWithoutTarget) {
    GameSceneWorld g;
    g.enter(Mode::practice);
    g.w.frames(1);
    EXPECT_EQ(scoreBoardEngine::boardType(), 0);
    EXPECT_EQ(scoreBoardEngine::target(), 0);
    EXPECT_EQ(scoreBoardEngine::rank(), 3) << "the catalogue index of the practised game";
    EXPECT_EQ(g.text("HUD/ScoreTitle"), "SCORE");
    EXPECT_FALSE(g.shown("HUD/Aim"));
    EXPECT_FALSE(g.shown("HUD/Level"));
    EXPECT_EQ(g.text("HUD/Score"), "0");
    // With no target the number counts up as it is, where a competition would count down.
    for (int score : {1, 2, 7}) {
        scoreBoardEngine::score() = score;
        g.w.frames(1);
        EXPECT_EQ(g.text("HUD/Score"), std::to_string(score));
    }
}

TEST(ScoreBoard, MultiplayerShowsTheMatchTotalPlusTheScore) {
    GameSceneWorld g;
    ASSERT_TRUE(g.run->startMultiGame(41, "rival", 2, 1, "3-4-5"));
    // Set before the scene is entered: the board still reads 20 afterwards, so entering clears the
    // game's own score but not the match total. A score of 3 then gives 20 + 3 = 23.
    multiEndEngine::score() = 20; // the earlier games of the match
    g.enterLoaded();
    g.w.frames(1);
    EXPECT_EQ(scoreBoardEngine::boardType(), 0);
    EXPECT_EQ(scoreBoardEngine::target(), 0);
    EXPECT_EQ(g.text("HUD/ScoreTitle"), "SCORE");
    EXPECT_FALSE(g.shown("HUD/Aim"));
    EXPECT_EQ(g.text("HUD/Score"), "20");
    scoreBoardEngine::score() = 3;
    g.w.frames(1);
    EXPECT_EQ(g.text("HUD/Score"), "23");
}

TEST(ScoreBoard, SceneStartResetsTheStateOfTheLastGame) {
    GameSceneWorld g;
    // These values are static and are set after the world is built, so only entering the scene can
    // clear them. Each differs from the value expected below, so a leftover cannot pass.
    scoreBoardEngine::score() = 7;
    scoreBoardEngine::shootedCount() = 5;
    scoreBoardEngine::rank() = 8;
    g.enter(Mode::practice);
    g.w.frames(1);
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 0);
    EXPECT_EQ(scoreBoardEngine::rank(), 3);
    // The first ball carries number 0 and the clock has not started.
    ASSERT_TRUE(g.untilReady());
    // A ball takes its number from the throw count, so a leftover count of 5 would leave no ball
    // 0.
    EXPECT_NE(g.ball(0), nullptr);
    EXPECT_EQ(g.text("HUD/Clock"), "60");
}
