// The pause button: it freezes the clock and physics through the engine's time scale, continue
// restores the saved scale (2.0 before any pause), and a route taken while paused thaws time first.
#include "GameEndWorld.h"

#include "run/navigationEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using getest::GameEndWorld;

namespace {

// Drives the pause logic of gameEndEngine from outside through a GameEndWorld: a test brings up a
// scene, tries to pause it by button, back key, lost focus or direct call, then reads timeScale,
// paused() and the HUD, which have to agree. All but the match test reach play through
// startCompetition, which starts the run, takes the play-again route and waits for the first
// game's scene. It has to come before any press or throw. A failed ASSERT inside it ends the
// helper, not the test that called it.
void startCompetition(GameEndWorld& g) {
    g.run().startGame();
    navigationEngine::actionPlayAgain();
    ASSERT_EQ(g.settle(), g.run().gameList[0].gameSceneNumber);
}

} // namespace

TEST(GameEndPause, PauseFreezesTheClockAndPhysicsAndContinueThawsThem) {
    GameEndWorld g;
    startCompetition(g);
    ASSERT_TRUE(g.throwStraight()); // starts the clock; the ball is in flight
    g.w.run->runFor(2.5);
    // The second throw puts a ball in the air at the moment of the pause, so that frozen physics
    // can be told from a ball that merely lies still.
    ASSERT_TRUE(g.throwStraight());
    g.w.frames(2);
    qe::GameObject* ball = g.rt().find("BALL_1");
    ASSERT_NE(ball, nullptr);

    ASSERT_TRUE(g.press("HUD/BtnPause"));
    EXPECT_TRUE(gameEndEngine::paused());
    EXPECT_EQ(g.rt().timeScale, 0.0f);
    EXPECT_TRUE(g.shown("HUD/BtnPlay"));
    EXPECT_FALSE(g.shown("HUD/BtnPause"));

    // These copies are taken after the pause and compared exactly below: with a scale of zero
    // nothing may be added to them, so even a tiny drift fails.
    const double time = g.rt().time;
    const auto steps = g.rt().fixedStepCount;
    const qe::Vec3 at = ball->position();
    const std::string clock = g.text("HUD/Time");
    const int score = scoreBoardEngine::score();
    g.w.frames(300); // ten real seconds
    EXPECT_EQ(g.rt().time, time);
    EXPECT_EQ(g.rt().fixedStepCount, steps);
    EXPECT_EQ(ball->position().z, at.z);
    EXPECT_EQ(ball->position().y, at.y);
    EXPECT_EQ(g.text("HUD/Time"), clock);
    EXPECT_EQ(scoreBoardEngine::score(), score);

    ASSERT_TRUE(g.press("HUD/BtnPlay"));
    EXPECT_FALSE(gameEndEngine::paused());
    EXPECT_EQ(g.rt().timeScale, 2.0f);
    EXPECT_FALSE(g.shown("HUD/BtnPlay"));
    EXPECT_TRUE(g.shown("HUD/BtnPause"));
    g.w.run->runFor(1.0);
    EXPECT_GT(g.rt().fixedStepCount, steps);
    EXPECT_EQ(scoreBoardEngine::score(), score + 1); // the frozen ball lands after all
}

TEST(GameEndPause, ContinueRestoresTheScaleSavedByTheLastPause) {
    struct Case {
        const char* name;
        float before;              // the engine's scale when the sequence starts
        std::vector<char> presses; // 'p' pause, 'c' continue
        float after;
    };
    // In the third row the first pause saves 2.0 and sets the scale to 0. Were the second pause to
    // save again, it would store that 0 and continue would leave the game frozen.
    const Case cases[] = {
        {"continue before any pause", 1.0f, {'c'}, 2.0f},
        {"pause then continue", 1.0f, {'p', 'c'}, 1.0f},
        {"a second pause keeps the first scale", 2.0f, {'p', 'p', 'c'}, 2.0f},
        {"pause, continue, pause, continue", 0.5f, {'p', 'c', 'p', 'c'}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEndWorld g;
        startCompetition(g);
        // Set once the scene is up, so that the first press meets this value and not the one left
        // by the start of the game.
        g.rt().timeScale = c.before;
        // The actions are called directly because a pause hides the pause button, so the double
        // pause could not be pressed on the HUD.
        for (char p : c.presses)
            p == 'p' ? g.end().actionPause() : g.end().actionContinue();
        EXPECT_EQ(g.rt().timeScale, c.after);
    }
}

TEST(GameEndPause, ARouteTakenWhilePausedStartsTheNextSceneRunning) {
    struct Case {
        const char* name;
        std::function<void(gameEndEngine&)> route;
        // A function and not a number, since the game list it reads belongs to the world built
        // inside the loop.
        std::function<int(GameEndWorld&)> scene;
    };
    const Case cases[] = {
        {"home", [](gameEndEngine& e) { e.actionGoHome(); }, [](GameEndWorld&) { return 1; }},
        {"next", [](gameEndEngine& e) { e.actionNextGame(); },
         [](GameEndWorld& g) { return g.run().gameList[1].gameSceneNumber; }},
        {"play again", [](gameEndEngine& e) { e.actionPlayAgain(); },
         [](GameEndWorld& g) { return g.run().gameList[0].gameSceneNumber; }},
        {"practice play again", [](gameEndEngine& e) { e.actionPracticePlayAgain(); },
         [](GameEndWorld& g) { return g.run().gameList[0].gameSceneNumber; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameEndWorld g;
        startCompetition(g);
        // Counted before the pause, so the later check for one more load also catches a pause that
        // loads a scene or a route that loads twice.
        const auto loads = g.loaded.size();
        ASSERT_TRUE(g.press("HUD/BtnPause"));
        ASSERT_EQ(g.rt().timeScale, 0.0f);
        c.route(g.end());
        EXPECT_EQ(g.played("00_menu"), 1);
        g.w.frames(1);
        ASSERT_EQ(g.loaded.size(), loads + 1);
        EXPECT_EQ(g.loaded.back(), c.scene(g));
        EXPECT_EQ(g.rt().timeScale, 2.0f);
        // The restored scale alone does not prove a running scene, so the clock has to advance
        // over three frames as well.
        const double t = g.rt().time;
        g.w.frames(3);
        EXPECT_GT(g.rt().time, t);
    }
}

TEST(GameEndPause, HomeFromThePausedHudLeavesTheRun) {
    GameEndWorld g;
    startCompetition(g);
    ASSERT_TRUE(g.press("HUD/BtnPause"));
    ASSERT_TRUE(g.press("HUD/BtnHomeHud"));
    EXPECT_EQ(g.loaded.back(), navigationEngine::sceneHome);
    EXPECT_EQ(g.rt().timeScale, 2.0f);
}

TEST(GameEndPause, LosingTheWindowPausesAGameInPlayOnly) {
    GameEndWorld g;
    startCompetition(g);
    // No ball has been thrown yet, so a game counts as in play here even before its clock starts.
    g.rt().setFocus(false);
    EXPECT_EQ(g.rt().timeScale, 0.0f);
    EXPECT_TRUE(gameEndEngine::paused());
    EXPECT_TRUE(g.shown("HUD/BtnPlay"));
    g.rt().setFocus(true); // the player continues by hand
    EXPECT_EQ(g.rt().timeScale, 0.0f);
    ASSERT_TRUE(g.press("HUD/BtnPlay"));
    EXPECT_EQ(g.rt().timeScale, 2.0f);

    // Once the game is over the end runs on behind a lost window.
    g.run().gameList[0].target = 1;
    // The target is held both in the run's game list and on the scoreboard. Both are lowered to 1
    // so that they agree and a single point ends the game.
    scoreBoardEngine::target() = 1;
    ASSERT_TRUE(g.scoreTo(1));
    g.w.frames(1);
    ASSERT_TRUE(gameEndEngine::isGameOver());
    g.rt().setFocus(false);
    EXPECT_EQ(g.rt().timeScale, 2.0f);
}

TEST(GameEndPause, AMatchGameRunsOnBehindALostWindow) {
    GameEndWorld g;
    navigationEngine::actionStartMultiGame(57, "rival", 1, 1, "4-5");
    ASSERT_EQ(g.settle(), 11);
    // The wait has to outlast the countdown. With the pause and play buttons gone, a pause on lost
    // focus would leave the player no button to continue with.
    g.w.run->runFor(7);
    EXPECT_FALSE(g.shown("HUD/BtnPause")); // the countdown took both buttons away
    g.rt().setFocus(false);
    EXPECT_EQ(g.rt().timeScale, 2.0f);
    EXPECT_FALSE(gameEndEngine::paused());
}

TEST(GameEndPause, TheBackKeyPausesAGameInPlayAndNothingElse) {
    GameEndWorld g;
    startCompetition(g);
    ASSERT_TRUE(g.throwStraight()); // in play
    ASSERT_FALSE(gameEndEngine::paused());
    EXPECT_TRUE(g.rt().back());
    EXPECT_TRUE(gameEndEngine::paused());
    EXPECT_EQ(g.rt().timeScale, 0.0f);
    // Counted after the first back key, so only a load caused by the second one would change it.
    size_t loads = g.loaded.size();
    EXPECT_TRUE(g.rt().back()); // paused: it stays paused and no route is taken
    g.w.frames(2);
    EXPECT_TRUE(gameEndEngine::paused());
    EXPECT_EQ(g.loaded.size(), loads);
}

// A route whose scene cannot load leaves the game where it was: paused or playing, uncovered, its
// buttons answering.
TEST(GameEndPause, ARouteThatCannotLoadLeavesTheGameAsItWas) {
    for (bool pausedFirst : {true, false}) {
        GameEndWorld g;
        startCompetition(g);
        const int game = g.rt().sceneIndex;
        ASSERT_TRUE(g.throwStraight());
        // Taking the home scene out of the build list is what makes the route fail. The world is
        // rebuilt for each pass, so the entry is there again for the next one.
        g.rt().buildList.erase(navigationEngine::sceneHome);
        if (pausedFirst) {
            ASSERT_TRUE(g.press("HUD/BtnPause"));
        }
        ASSERT_TRUE(g.press("HUD/BtnHomeHud"));
        g.w.frames(1);
        EXPECT_EQ(g.rt().sceneIndex, game) << pausedFirst;
        EXPECT_FALSE(g.shown("HUD/PanelLoading")) << pausedFirst;
        EXPECT_EQ(gameEndEngine::paused(), pausedFirst);
        EXPECT_EQ(g.rt().timeScale, pausedFirst ? 0.0f : 2.0f);
        if (pausedFirst) {
            ASSERT_TRUE(g.press("HUD/BtnPlay"));
        }
        // A throw that works shows that input still reaches the game after the failed route, which
        // the flags above cannot show. In the paused pass it needs the continue press first.
        EXPECT_TRUE(g.throwStraight()) << pausedFirst;
    }
}
