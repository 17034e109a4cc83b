// The shipped game scene template, loaded through the basket stall fixture: every reference of its
// behaviours lands on the object the behaviours expect, its buttons reach their actions, its labels
// take their texts, and a competition, a practice and a match game each show the right overlays.
#include "TemplateWorld.h"
#include "i18n/languageManager.h"
#include "menus/levelsEngine.h"
#include "scene/startCountdownEngine.h"
#include "scene/timeTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scenetest;

namespace {

// Enters the stall in a fresh TemplateWorld and compares the built scene with literal tables of
// paths, pictures, texts and actions. The first tests check wiring without playing: references
// through expectRefs and behaviourOn, buttons through their action lists. Later ones play with
// untilReady, scoreOnce and press, and read the panels that come up. enterStall has to come before
// any lookup, since paths are looked up in the loaded scene, and its mode decides which overlays
// and texts to expect. Renaming an object in the template needs the same change in these tables.
struct Ref {
    const char* field;
    const qe::ObjRef* ref;
    const char* path; // where the template points it, from the scene's top level
};

// A null reference ends the list at once, because it has no path to read, but the ASSERT leaves
// only this helper and the calling test carries on. A wrong path is merely recorded, and the next
// reference is still checked.
void expectRefs(const std::vector<Ref>& refs) {
    for (const Ref& r : refs) {
        qe::GameObject* o = r.ref->get();
        ASSERT_NE(o, nullptr) << r.field;
        EXPECT_EQ(o->path(), r.path) << r.field;
    }
}

// Gives null when nothing is found at the path, so callers assert the result before they read
// fields through it.
template <class T> T* behaviourOn(TemplateWorld& t, const std::string& path) {
    qe::GameObject* o = t.at(path);
    return o ? o->get<T>() : nullptr;
}

} // namespace

TEST(GameSceneTemplate, EveryReferenceLandsWhereTheBehavioursExpect) {
    TemplateWorld t;
    t.enterStall(Mode::competition);

    auto* board = behaviourOn<scoreBoardEngine>(t, "Game/ScoreBoard");
    ASSERT_NE(board, nullptr);
    // textLvl and gBucket are expected to be one and the same object, and gLevel is the panel
    // around it. Splitting them in the template breaks this table even if the screen looks the
    // same.
    expectRefs({{"textScoreTitle", &board->textScoreTitle, "Game/HUD/ScorePanel/TextScoreTitle"},
                {"textScore", &board->textScore, "Game/HUD/ScorePanel/TextScore"},
                {"textLvl", &board->textLvl, "Game/HUD/AmountPanel/TextLvl"},
                {"gLevel", &board->gLevel, "Game/HUD/AmountPanel"},
                {"gBucket", &board->gBucket, "Game/HUD/AmountPanel/TextLvl"},
                {"gAim", &board->gAim, "Game/HUD/ScorePanel/TargetBadge"},
                {"iScoreBoard1", &board->iScoreBoard1, "Game/HUD/ScorePanel/TargetReached"}});
    // The right path does not prove that the object can show text, so the text part is checked
    // separately.
    EXPECT_NE(board->textScore->text, nullptr);
    EXPECT_NE(board->textLvl->text, nullptr);

    auto* clock = behaviourOn<timeTimer>(t, "Game/Clock");
    ASSERT_NE(clock, nullptr);
    expectRefs({{"timeText", &clock->timeText, "Game/HUD/ClockPlate/TextTime"},
                {"timeLoadingBar", &clock->timeLoadingBar, "Game/HUD/ClockBar/Fill"}});
    ASSERT_NE(clock->timeLoadingBar->image, nullptr);
    EXPECT_EQ(clock->timeLoadingBar->image->fill, 0.0f) << "no time gone before the first throw";

    auto* count = behaviourOn<startCountdownEngine>(t, "Game/Countdown");
    ASSERT_NE(count, nullptr);
    // buttonPlay is the whole PauseCover, not the BtnPlay inside it. gameEndEngine holds the same
    // two objects as btnPlay and btnPause, so both behaviours switch the same parts of the HUD.
    expectRefs({{"panelCountdown", &count->panelCountdown, "Game/PanelCountdown"},
                {"buttonPlay", &count->buttonPlay, "Game/HUD/PauseCover"},
                {"buttonPause", &count->buttonPause, "Game/HUD/BtnPause"}});
    // The size is asserted first because the loop indexes three entries. Their order matters:
    // index 0 holds the picture of the 3 and index 2 that of the 1.
    ASSERT_EQ(count->images.size(), 3u);
    const char* pictures[] = {"countdown_3", "countdown_2", "countdown_1"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(count->images[i].get(), nullptr) << i;
        EXPECT_EQ(count->images[i]->image->picture, pictures[i]) << i;
    }

    auto* end = behaviourOn<gameEndEngine>(t, "Game/GameEnd");
    ASSERT_NE(end, nullptr);
    expectRefs({{"panelEnd", &end->panelEnd, "Game/PanelEnd"},
                {"panelEndWin", &end->panelEndWin, "Game/PanelEnd/PanelEndWin"},
                {"panelEndLose", &end->panelEndLose, "Game/PanelEnd/PanelEndLose"},
                {"panelEndPractice", &end->panelEndPractice, "Game/PanelEnd/PanelEndPractice"},
                {"panelReward", &end->panelReward, "Game/PanelReward"},
                {"panelLoading", &end->panelLoading, "Game/PanelLoading"},
                {"textShootCount", &end->textShootCount, "Game/PanelEnd/ShotTile/TextShootCount"},
                {"textShootRate", &end->textShootRate, "Game/PanelEnd/RatioTile/TextShootRate"},
                {"textEndScore", &end->textEndScore, "Game/PanelEnd/TextEndScore"},
                {"goNewHighScore", &end->goNewHighScore, "Game/PanelEnd/PanelEndPractice/TextNewHighScore"},
                {"practiceImageStar", &end->practiceImageStar, "Game/PanelEnd/PanelEndPractice/Stars"},
                {"btnPlay", &end->btnPlay, "Game/HUD/PauseCover"},
                {"btnPause", &end->btnPause, "Game/HUD/BtnPause"}});
    // The position in this list matches the number in the picture's name, so index 2 is stars_2.
    // The practice test below builds its expected name from the star count in the same way.
    EXPECT_EQ(end->stars, (std::vector<std::string>{"stars_0", "stars_1", "stars_2", "stars_3"}));
    EXPECT_NE(end->practiceImageStar->image, nullptr);

    auto* ladder = behaviourOn<levelsEngine>(t, "Game/Levels");
    ASSERT_NE(ladder, nullptr);
    expectRefs({{"panelLevels", &ladder->panelLevels, "Game/PanelLevels"}});
    EXPECT_EQ(ladder->currentLevel, "ladder_rung_current");
    ASSERT_EQ(ladder->levels.size(), 10u);
    const char* amounts[] = {"1.000",  "2.000",   "5.000",   "10.000",  "25.000",
                             "50.000", "100.000", "250.000", "500.000", "1.000.000"};
    // Turns count from 0 and pictures from 1: i = 0 expects ladder_rung_01 with 1.000, i = 9
    // expects ladder_rung_10 with 1.000.000. The pictures are read right after entering, while
    // even the rung of the current turn still has its own picture; later it changes to
    // ladder_rung_current.
    for (int i = 0; i < 10; ++i) {
        qe::GameObject* rung = ladder->levels[i].get();
        ASSERT_NE(rung, nullptr) << i;
        char own[32];
        std::snprintf(own, sizeof own, "ladder_rung_%02d", i + 1);
        EXPECT_EQ(rung->image->picture, own) << "rung " << i;
        // The amount written on each rung is the one the scoreboard shows for that turn.
        EXPECT_EQ(rung->child("TextAmount")->text->value, amounts[i]) << "rung " << i;
        // The amounts are stored twice, as labels in the template and as the scoreboard's bucket
        // list. Comparing both with one table makes a change to just one of them fail.
        EXPECT_EQ(board->bucket[i], amounts[i]) << "rung " << i;
    }

    playEngine* thrower = t.thrower();
    ASSERT_NE(thrower, nullptr);
    expectRefs({{"startPosition", &thrower->startPosition, "Game/PlayEngine/StartPosition"}});
    // Only the presence of a ball template is checked here. Which ball it makes is left to the
    // override test, which looks at a ball in the scene.
    EXPECT_TRUE(thrower->ballTemplate.valid());
}

// Nothing is pressed here: the test reads the wiring itself, so it can cover buttons on panels
// that are still hidden. What the actions do is left to the tests that play.
TEST(GameSceneTemplate, EveryButtonReachesItsGameEndAction) {
    TemplateWorld t;
    t.enterStall(Mode::competition);
    struct Case {
        const char* button;
        const char* action;
    };
    const Case cases[] = {
        {"Game/HUD/BtnPause", "actionPause"},
        {"Game/HUD/PauseCover/BtnPlay", "actionContinue"},
        {"Game/HUD/PauseCover/BtnRestart", "actionPauseRestart"},
        {"Game/HUD/PauseCover/BtnHome", "actionPauseHome"},
        {"Game/HUD/PauseCover/BtnSoundOn", "actionSound"},
        {"Game/HUD/PauseCover/BtnSoundOff", "actionSound"},
        {"Game/PanelHomeAsk/BtnHomeYes", "actionHomeYes"},
        {"Game/PanelHomeAsk/BtnHomeNo", "actionHomeNo"},
        {"Game/PanelEnd/PanelEndWin/BtnHome", "actionGoHome"},
        {"Game/PanelEnd/PanelEndWin/BtnNext", "actionNextGame"},
        {"Game/PanelEnd/PanelEndLose/BtnHome", "actionGoHome"},
        {"Game/PanelEnd/PanelEndLose/BtnReplay", "actionPlayAgain"},
        {"Game/PanelEnd/PanelEndPractice/BtnHome", "actionGoHome"},
        {"Game/PanelEnd/PanelEndPractice/BtnReplay", "actionPracticePlayAgain"},
        {"Game/PanelReward/Card/BtnWatch", "actionRewardYes"},
        {"Game/PanelReward/Card/BtnClose", "actionRewardNo"},
    };
    qe::GameObject* gameEnd = t.at("Game/GameEnd");
    for (const Case& c : cases) {
        qe::GameObject* b = t.at(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        ASSERT_NE(b->button, nullptr) << c.button;
        // Exactly one action is required, which makes the index 0 below valid and rules out a
        // second action firing on the same press.
        ASSERT_EQ(b->button->actions.size(), 1u) << c.button;
        EXPECT_EQ(b->button->actions[0].action, c.action) << c.button;
        // The name alone is not enough, since an action is looked up on its target. Every button
        // here has to resolve to the one GameEnd object.
        EXPECT_EQ(b->button->actions[0].resolvedTarget.get(), gameEnd) << c.button;
        // Big enough for a thumb.
        qe::Rect r = t.w.rt->rectOf(*b);
        // The shorter side decides: a button 300 wide and 120 high fails although its width is
        // ample.
        EXPECT_GE(std::min(r.w, r.h), 140.0f) << c.button;
    }
}

TEST(GameSceneTemplate, FixedLabelsTakeTheirTextsInTheChosenLanguage) {
    struct Case {
        int language;
        const char* win;
        const char* lose;
        const char* shot;
        const char* watch;
        const char* title; // the scoreboard's own title in a competition
    };
    const Case cases[] = {
        {0, "LEVEL COMPLETED", "GAME OVER", "SHOT:", "Continue", "TARGET"},
        {3, "ΕΠΙΤΥΧΙΑ!", "ΤΕΛΟΣ ΠΑΙΧΝΙΔΙΟΥ", "ΒΟΛΕΣ:", "Συνέχεια", "ΣΤΟΧΟΣ"},
    };
    for (const Case& c : cases) {
        TemplateWorld t;
        // The language is chosen before the stall is entered, and one frame is run afterwards, so
        // the labels are read only once they have had the chance to take their texts.
        languageManager::Instance()->setLanguage(c.language);
        t.enterStall(Mode::competition);
        t.w.frames(1);
        EXPECT_EQ(t.text("Game/PanelEnd/PanelEndWin/Banner/TextWin"), c.win) << c.language;
        EXPECT_EQ(t.text("Game/PanelEnd/PanelEndLose/Banner/TextLose"), c.lose) << c.language;
        EXPECT_EQ(t.text("Game/PanelEnd/ShotTile/TextPracticeShotTitle"), c.shot) << c.language;
        EXPECT_EQ(t.text("Game/PanelReward/Card/BtnWatch/TextButtonWatch"), c.watch) << c.language;
        EXPECT_EQ(t.text("Game/HUD/ScorePanel/TextScoreTitle"), c.title) << c.language;
        // The last two labels are only required to be filled, so their wording may change without
        // touching this table.
        EXPECT_FALSE(t.text("Game/PanelLoading/TextLoading").empty()) << c.language;
        EXPECT_FALSE(t.text("Game/PanelEnd/RatioTile/TextPracticeRatioTitle").empty()) << c.language;
    }
}

TEST(GameSceneTemplate, EachKindOfGameShowsItsOwnOverlays) {
    struct Case {
        Mode mode;
        const char* name;
        // The flags are the expected visibility of the level ladder, the countdown, the amount
        // panel, the target badge and the pause button, in that order. A swapped pair still
        // compiles, so keep the rows in step with the fields.
        bool ladder, countdown, amount, aim, pause;
        const char* title;
    };
    const Case cases[] = {
        {Mode::competition, "competition", true, false, true, true, true, "TARGET"},
        {Mode::practice, "practice", false, false, false, false, true, "SCORE"},
        {Mode::multiplayer, "match", false, true, false, false, false, "SCORE"},
    };
    for (const Case& c : cases) {
        TemplateWorld t;
        t.enterStall(c.mode);
        // The overlays have to be read now, two frames after entering. Once untilReady returns,
        // the ladder and the countdown are gone and the first two flags would fail.
        t.w.frames(2);
        EXPECT_EQ(t.shown("Game/PanelLevels"), c.ladder) << c.name;
        EXPECT_EQ(t.shown("Game/PanelCountdown"), c.countdown) << c.name;
        EXPECT_EQ(t.shown("Game/HUD/AmountPanel"), c.amount) << c.name;
        EXPECT_EQ(t.shown("Game/HUD/ScorePanel/TargetBadge"), c.aim) << c.name;
        EXPECT_EQ(t.shown("Game/HUD/BtnPause"), c.pause) << c.name;
        EXPECT_FALSE(t.shown("Game/HUD/PauseCover")) << c.name;
        EXPECT_EQ(t.text("Game/HUD/ScorePanel/TextScoreTitle"), c.title) << c.name;
        for (const char* hidden : {"Game/PanelEnd", "Game/PanelReward", "Game/PanelLoading"})
            EXPECT_FALSE(t.shown(hidden)) << c.name << " " << hidden;
        // The overlays are gone once the game takes input.
        ASSERT_TRUE(t.untilReady(10)) << c.name;
        EXPECT_FALSE(t.shown("Game/PanelLevels")) << c.name;
        EXPECT_FALSE(t.shown("Game/PanelCountdown")) << c.name;
        // The waiting overlays must not leave the pause flag raised, or the game would count as
        // paused when it starts to take input.
        EXPECT_FALSE(gameEndEngine::paused()) << c.name;
    }
}

TEST(GameSceneTemplate, LadderLightsTheRungOfTheTurn) {
    TemplateWorld t;
    // The last argument is the turn, counted from 0. Turn 4 is therefore the fifth rung, Rung05,
    // and its amount is 25.000.
    t.enterStall(Mode::competition, 16, 4);
    // The wait is bounded on both sides: shorter, and the rung may be caught in the dark half of a
    // blink; much longer, and the ladder has closed, which the next line guards against.
    t.w.run->runFor(4.6); // past the fourth blink: the rung stays lit
    ASSERT_TRUE(t.shown("Game/PanelLevels"));
    for (int i = 1; i <= 10; ++i) {
        char path[64], own[32];
        std::snprintf(path, sizeof path, "Game/PanelLevels/Rungs/Rung%02d", i);
        std::snprintf(own, sizeof own, "ladder_rung_%02d", i);
        // The other nine rungs are compared too, so a rung lit in addition to the right one also
        // fails.
        EXPECT_EQ(t.at(path)->image->picture, i == 5 ? "ladder_rung_current" : own) << path;
    }
    EXPECT_EQ(t.text("Game/HUD/AmountPanel/TextLvl"), "25.000");
}

TEST(GameSceneTemplate, SceneOverridesStyleBallAndStartPoint) {
    TemplateWorld t;
    // The stall itself throws the template's basketball in the normal style from its own point.
    t.enterStall(Mode::practice);
    ASSERT_TRUE(t.untilReady(10));
    EXPECT_EQ(t.thrower()->throwing, ThrowStyle::normal);
    qe::GameObject* ball = t.ball(0);
    ASSERT_NE(ball, nullptr);
    // The SeamRound child is what tells the two balls apart: the template's basketball has it, the
    // fixture ball does not.
    EXPECT_EQ(ball->child("SeamRound") != nullptr, true) << "the template's basketball";
    EXPECT_NEAR(ball->position().z, 2.6f, 1e-4f);
    EXPECT_NEAR(ball->position().y, 1.25f, 1e-4f);

    // Another scene picks a basket throw, the tests' small ball and a start point of its own.
    ASSERT_TRUE(t.w.load(R"({"template": "game_scene", "name": "Game",
        "overrides": {"PlayEngine": {"playEngine": {"throwing": 3, "ballTemplate": {"template": "fixture_ball"}}},
                      "PlayEngine/StartPosition": {"position": [0.5, 1, 1]}}})",
                         "other.json")
                    .ok)
        << t.w.rt->lastLoad.error;
    // The load replaced the stall, so the wait is needed again, and the ball is fetched anew below
    // because the old pointer belonged to the earlier scene.
    ASSERT_TRUE(t.untilReady(10));
    // The 3 in the JSON is ThrowStyle::basket as a number, so reordering that enum would silently
    // change what scene files mean. The maxY of 600 shows that the style's own settings were
    // applied and not just the field.
    EXPECT_EQ(t.thrower()->throwing, ThrowStyle::basket);
    EXPECT_EQ(t.thrower()->maxY, 600.0f);
    ball = t.ball(0);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->child("SeamRound"), nullptr);
    ASSERT_NE(ball->body, nullptr);
    EXPECT_EQ(ball->body->mass(), 4.0f);
    // An x of 0.5 comes from the override of the nested StartPosition, which shows that overrides
    // reach children by path and that the ball starts from there.
    EXPECT_NEAR(ball->position().x, 0.5f, 1e-4f);
}

TEST(GameSceneTemplate, PauseCoverFreezesTheGameUntilContinue) {
    TemplateWorld t;
    t.enterStall(Mode::practice);
    ASSERT_TRUE(t.untilReady(10));
    ASSERT_TRUE(t.press("Game/HUD/BtnPause"));
    EXPECT_TRUE(gameEndEngine::paused());
    EXPECT_EQ(t.w.rt->timeScale, 0.0f);
    EXPECT_TRUE(t.shown("Game/HUD/PauseCover"));
    EXPECT_FALSE(t.shown("Game/HUD/BtnPause"));
    // The cover takes every press: the pause button's spot is covered, and a swipe throws nothing.
    EXPECT_EQ(t.w.rt->buttonAt({1080 - 130, 1920 - 130}), nullptr);
    t.swipe(0, kScoringSwipe);
    // The swipe is one that scores in a running game, so a count of 0 means the press was held
    // back and not that the throw was too weak.
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 0);
    ASSERT_TRUE(t.press("Game/HUD/PauseCover/BtnPlay"));
    EXPECT_FALSE(gameEndEngine::paused());
    EXPECT_EQ(t.w.rt->timeScale, 2.0f);
    EXPECT_FALSE(t.shown("Game/HUD/PauseCover"));
    EXPECT_TRUE(t.shown("Game/HUD/BtnPause"));
}

TEST(GameSceneTemplate, WonCompetitionShowsTheWinPanelAndNextLeaves) {
    TemplateWorld t;
    // The target is 2 and the turn is 2, the third rung. Two scored balls are thus exactly enough
    // to win.
    t.enterStall(Mode::competition, 2, 2);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(t.scoreOnce()) << "ball " << i;
    t.w.frames(1); // the display follows at the next physics step
    EXPECT_TRUE(t.shown("Game/HUD/ScorePanel/TargetReached"));
    // With the target reached the number gives way to the TargetReached picture, so the score text
    // is expected to be empty and not "2".
    EXPECT_EQ(t.text("Game/HUD/ScorePanel/TextScore"), "");
    ASSERT_TRUE(t.runUntil([&] { return t.shown("Game/PanelEnd"); }, 10));
    EXPECT_TRUE(t.shown("Game/PanelEnd/PanelEndWin"));
    EXPECT_FALSE(t.shown("Game/PanelEnd/PanelEndLose"));
    EXPECT_FALSE(t.shown("Game/PanelEnd/PanelEndPractice"));
    // In a competition this label shows the amount of the rung, 5.000 for turn 2, and not the
    // points. Two hits from two throws make the rate 100, written with the sign in front.
    EXPECT_EQ(t.text("Game/PanelEnd/TextEndScore"), "5.000");
    EXPECT_EQ(t.text("Game/PanelEnd/ShotTile/TextShootCount"), "2");
    EXPECT_EQ(t.text("Game/PanelEnd/RatioTile/TextShootRate"), "%100");
    // The money differs from the 5.000 on the panel: 3000 is the step from the rung before, 5000 -
    // 2000. The two earlier turns were not played here, so their money is not in the sum.
    EXPECT_EQ(utilityEngine::getGameBucks(), 3000);
    // The next game's scene is the stall again, so that the route can load.
    const int next = t.run->gameList[t.run->currentGame + 1].gameSceneNumber;
    // The next index is worked out and given a scene before the press, because the route moves the
    // run on and needs an entry it can load.
    t.w.rt->setBuildEntry(next, t.scene);
    ASSERT_TRUE(t.press("Game/PanelEnd/PanelEndWin/BtnNext"));
    // The pause flag is up right after Next although nobody pressed pause. It is expected to be
    // down again once a game takes input, as the overlay test checks.
    EXPECT_TRUE(gameEndEngine::paused());
    EXPECT_EQ(t.w.rt->sceneIndex, next);
}

TEST(GameSceneTemplate, PracticeEndRatesWithStarsAndReplayReloadsTheStall) {
    TemplateWorld t;
    t.enterStall(Mode::practice);
    // The throw is needed to start the clock, without which the game would not end. Sixty-one
    // ticks of 2.0 make 122 game seconds, which fits the limit of 140 used below with room for the
    // settling.
    ASSERT_TRUE(t.scoreOnce());
    // The clock started with the throw: sixty-one ticks of 2.0 game seconds, then the settling.
    ASSERT_TRUE(t.runUntil([&] { return t.shown("Game/PanelEnd"); }, 140));
    EXPECT_TRUE(t.shown("Game/PanelEnd/PanelEndPractice"));
    EXPECT_FALSE(t.shown("Game/PanelEnd/PanelEndWin"));
    // In practice the same label shows the points, one for the single hit, where a competition
    // shows the amount won.
    EXPECT_EQ(t.text("Game/PanelEnd/TextEndScore"), "1");
    EXPECT_TRUE(t.shown("Game/PanelEnd/PanelEndPractice/TextNewHighScore")) << "the first best of this game";
    EXPECT_EQ(t.text("Game/PanelEnd/PanelEndPractice/TextNewHighScore"), "NEW HIGH SCORE");
    // The stars are read a second after the panel appears, to give the picture time to reach its
    // final state. The expected name comes from the run's own rating, so this checks the display
    // and not the rating's limits.
    t.w.run->runFor(1.0);
    EXPECT_EQ(t.at("Game/PanelEnd/PanelEndPractice/Stars")->image->picture,
              "stars_" + std::to_string(t.run->decideStars(3, 1)));

    ASSERT_TRUE(t.press("Game/PanelEnd/PanelEndPractice/BtnReplay"));
    t.w.frames(2);
    // A fresh stall: nothing thrown, no panel, the best kept.
    EXPECT_EQ(scoreBoardEngine::shootedCount(), 0);
    // The end panel, the loading cover and the high score label were up or could be up before the
    // replay. Finding them hidden shows that the reload brought back the template's starting
    // state.
    EXPECT_FALSE(t.shown("Game/PanelEnd"));
    EXPECT_FALSE(t.shown("Game/PanelLoading"));
    EXPECT_FALSE(t.shown("Game/PanelEnd/PanelEndPractice/TextNewHighScore"));
}
