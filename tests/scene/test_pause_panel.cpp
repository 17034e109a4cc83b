// The pause panel of the shipped game scene template: continue, home and the sound switch in every
// game, restart in practice only (a competition game is played again only through the rewarded ad
// after a loss), and a question before home in a competition, because the run is lost.
#include "TemplateWorld.h"

#include "run/SettingKeys.h"
#include "run/navigationEngine.h"

#include <gtest/gtest.h>

#include <string>

using namespace scenetest;

namespace {

constexpr const char* kCover = "Game/HUD/PauseCover";
constexpr const char* kAsk = "Game/PanelHomeAsk";

// Enters the stall in the mode and pauses it once a ball waits; home leads back to the stall too,
// so that the route can load.
void enterPaused(TemplateWorld& t, Mode mode) {
    t.enterStall(mode);
    t.w.rt->setBuildEntry(navigationEngine::sceneHome, t.scene);
    ASSERT_TRUE(t.untilReady(10));
    ASSERT_TRUE(t.press("Game/HUD/BtnPause"));
    ASSERT_TRUE(t.shown(kCover));
    ASSERT_EQ(t.w.rt->timeScale, 0.0f);
}

std::string cover(const char* button) {
    return std::string(kCover) + "/" + button;
}

} // namespace

TEST(PausePanel, OffersRestartInPracticeOnlyAndHomeAndSoundEverywhere) {
    struct Case {
        const char* name;
        Mode mode;
        bool restart;
    };
    for (const Case& c :
         {Case{"practice", Mode::practice, true}, Case{"competition", Mode::competition, false}}) {
        SCOPED_TRACE(c.name);
        TemplateWorld t;
        enterPaused(t, c.mode);
        EXPECT_TRUE(t.shown(cover("BtnPlay")));
        EXPECT_EQ(t.shown(cover("BtnRestart")), c.restart);
        EXPECT_TRUE(t.shown(cover("BtnHome")));
        EXPECT_TRUE(t.shown(cover("BtnSoundOn")));
        EXPECT_FALSE(t.shown(cover("BtnSoundOff")));
        EXPECT_FALSE(t.shown(kAsk));
        // Whatever is offered, nothing was taken yet: the game waits, frozen.
        t.w.frames(30);
        EXPECT_EQ(t.w.rt->timeScale, 0.0f);
        EXPECT_TRUE(gameEndEngine::paused());
    }
}

TEST(PausePanel, RestartInPracticeStartsTheGameAfresh) {
    TemplateWorld t;
    t.enterStall(Mode::practice);
    ASSERT_TRUE(t.scoreOnce());
    const int game = t.run->getCurrentGame().gameSceneNumber;
    ASSERT_TRUE(t.press("Game/HUD/BtnPause"));
    ASSERT_TRUE(t.press(cover("BtnRestart")));
    t.w.frames(2);
    EXPECT_EQ(t.w.rt->sceneIndex, game);
    EXPECT_EQ(scoreBoardEngine::score(), 0);
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 0);
    EXPECT_EQ(t.w.rt->timeScale, 2.0f);
    EXPECT_FALSE(t.shown(kCover));
    EXPECT_FALSE(t.shown("Game/PanelLoading"));
    EXPECT_TRUE(t.scoreOnce()) << "the fresh game plays";
}

// The button is hidden in a competition and in a match (which has no pause button at all); the
// action itself refuses too, so no other way in (a script, a stale button) makes a pause a free
// retry.
TEST(PausePanel, RestartIsRefusedInACompetitionAndInAMatch) {
    for (Mode mode : {Mode::competition, Mode::multiplayer}) {
        SCOPED_TRACE(mode == Mode::competition ? "competition" : "match");
        TemplateWorld t;
        t.enterStall(mode);
        t.w.frames(2);
        gameEndEngine& end = *t.w.rt->findBehaviour<gameEndEngine>();
        end.actionPause();
        EXPECT_FALSE(t.shown(cover("BtnRestart")));
        const int scene = t.w.rt->sceneIndex;
        const std::string path = t.w.rt->scenePath;
        end.actionPauseRestart();
        t.w.frames(2);
        EXPECT_EQ(t.w.rt->sceneIndex, scene);
        EXPECT_EQ(t.w.rt->scenePath, path);
        EXPECT_FALSE(t.w.rt->sceneLoadPending());
        EXPECT_FALSE(t.shown("Game/PanelLoading"));
        EXPECT_TRUE(gameEndEngine::paused());
        EXPECT_EQ(t.w.rt->timeScale, 0.0f);
    }
}

TEST(PausePanel, HomeFromPracticeGoesAtOnce) {
    TemplateWorld t;
    enterPaused(t, Mode::practice);
    const auto steps = t.w.rt->fixedStepCount;
    ASSERT_TRUE(t.press(cover("BtnHome")));
    EXPECT_EQ(t.w.rt->sceneIndex, navigationEngine::sceneHome) << "no question in between";
    t.w.frames(1);
    EXPECT_GT(t.w.rt->fixedStepCount, steps);
    EXPECT_EQ(t.w.rt->timeScale, 2.0f);
}

TEST(PausePanel, HomeFromACompetitionAsksFirst) {
    TemplateWorld t;
    enterPaused(t, Mode::competition);
    const int game = t.w.rt->sceneIndex;
    ASSERT_TRUE(t.press(cover("BtnHome")));
    ASSERT_TRUE(t.shown(kAsk));
    EXPECT_EQ(t.text("Game/PanelHomeAsk/TextHomeAsk"), "Go home? The run is lost.");
    EXPECT_EQ(t.text("Game/PanelHomeAsk/BtnHomeYes/TextHomeYes"), "YES");
    EXPECT_EQ(t.text("Game/PanelHomeAsk/BtnHomeNo/TextHomeNo"), "NO");

    // No: the question goes and the game stays paused where it was.
    ASSERT_TRUE(t.press("Game/PanelHomeAsk/BtnHomeNo"));
    EXPECT_FALSE(t.shown(kAsk));
    EXPECT_TRUE(t.shown(kCover));
    EXPECT_TRUE(gameEndEngine::paused());
    EXPECT_EQ(t.w.rt->timeScale, 0.0f);
    EXPECT_EQ(t.w.rt->sceneIndex, game);

    // The back key answers no as well.
    ASSERT_TRUE(t.press(cover("BtnHome")));
    ASSERT_TRUE(t.shown(kAsk));
    EXPECT_TRUE(t.w.rt->back());
    EXPECT_FALSE(t.shown(kAsk));
    EXPECT_TRUE(gameEndEngine::paused());
    EXPECT_EQ(t.w.rt->sceneIndex, game);

    // Yes: home, running.
    ASSERT_TRUE(t.press(cover("BtnHome")));
    ASSERT_TRUE(t.press("Game/PanelHomeAsk/BtnHomeYes"));
    t.w.frames(1);
    EXPECT_EQ(t.w.rt->sceneIndex, navigationEngine::sceneHome);
    EXPECT_EQ(t.w.rt->timeScale, 2.0f);
}

TEST(PausePanel, ContinueTakesAnOpenQuestionAway) {
    TemplateWorld t;
    enterPaused(t, Mode::competition);
    ASSERT_TRUE(t.press(cover("BtnHome")));
    ASSERT_TRUE(t.shown(kAsk));
    t.w.rt->findBehaviour<gameEndEngine>()->actionContinue();
    EXPECT_FALSE(t.shown(kAsk));
    EXPECT_FALSE(gameEndEngine::paused());
    EXPECT_EQ(t.w.rt->timeScale, 2.0f);
}

TEST(PausePanel, TheSoundSwitchFlipsTheStoredSettingAndTheVolume) {
    for (Mode mode : {Mode::practice, Mode::competition}) {
        TemplateWorld t;
        enterPaused(t, mode);
        ASSERT_EQ(utilityEngine::getSound(), 1);
        ASSERT_TRUE(t.press(cover("BtnSoundOn")));
        EXPECT_EQ(t.w.rt->settings->getInt(settingKeys::sound, -1), 0);
        EXPECT_EQ(t.w.rt->audio.masterVolume, 0.0f);
        EXPECT_FALSE(t.shown(cover("BtnSoundOn")));
        EXPECT_TRUE(t.shown(cover("BtnSoundOff")));
        EXPECT_TRUE(gameEndEngine::paused());
        ASSERT_TRUE(t.press(cover("BtnSoundOff")));
        EXPECT_EQ(t.w.rt->settings->getInt(settingKeys::sound, -1), 1);
        EXPECT_EQ(t.w.rt->audio.masterVolume, 1.0f);
        EXPECT_TRUE(t.shown(cover("BtnSoundOn")));
        EXPECT_FALSE(t.shown(cover("BtnSoundOff")));
    }
}

// A stored "off" shows the switch off when the pause panel opens.
TEST(PausePanel, TheSwitchShowsTheStoredSetting) {
    TemplateWorld t;
    utilityEngine::setSound(0);
    enterPaused(t, Mode::practice);
    EXPECT_FALSE(t.shown(cover("BtnSoundOn")));
    EXPECT_TRUE(t.shown(cover("BtnSoundOff")));
}
