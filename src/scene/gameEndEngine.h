#pragma once
// The game end of every game scene: it notices when the game is over, lets balls in flight settle,
// decides the result, pays the prize, shows the end panels and the end-of-game ads, and offers the
// ways out (next, play again, home, and after a lost competition game a replay paid for by a
// rewarded ad). It also owns the pause button and the session flags that stop input in the scene.
//
// The pause panel offers continue, home, a sound switch and, in practice only, restart: a
// competition game is played again only after a rewarded ad on a loss, so a pause must not be a
// free retry, and a match or event game has no pause at all. Home from a competition game asks
// first, because the run is lost.
//
// How a game ends depends on the run: a competition game as soon as the score reaches the target
// or the clock runs out; every other game only by the clock. A match or event game goes straight on
// to the next game with no panel.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "scene/Sound.h"
#include "session/GameSession.h"

#include <string>
#include <vector>

class gameEndEngine : public qe::Behaviour {
public:
    // The current game has ended: input and the clock stop. Cleared at every game scene start.
    static bool& isGameOver() { return GameSession::current().gameEnd.isGameOver; }
    // The clock ran out and the end detection has not consumed it yet.
    static bool& isTimeOver() { return GameSession::current().gameEnd.isTimeOver; }
    // Input is suspended (pause, loading panel, level ladder, countdown).
    static bool& paused() { return GameSession::current().gameEnd.paused; }

    // Game seconds between the end of play and the result, so balls in flight still count.
    static constexpr float settleSeconds = 8.0f;
    // Game seconds between the result and the interstitial.
    static constexpr float interstitialDelay = 1.0f;

    // Editor-set: the end overlay and its three variants, the reward offer, the loading overlay.
    qe::ObjRef panelEnd;
    qe::ObjRef panelEndWin;
    qe::ObjRef panelEndLose;
    qe::ObjRef panelEndPractice;
    qe::ObjRef panelReward;
    qe::ObjRef panelLoading;
    // Editor-set texts of the end panel.
    qe::ObjRef textShootCount;
    qe::ObjRef textShootRate;
    qe::ObjRef textEndScore;
    qe::ObjRef goNewHighScore;
    // Editor-set: where the practice rating is shown, and its four pictures (no star, one, two,
    // three stars).
    qe::ObjRef practiceImageStar;
    std::vector<std::string> stars;
    // Editor-set: the continue and pause buttons.
    qe::ObjRef btnPlay;
    qe::ObjRef btnPause;
    // Editor-set: the pause panel's restart button, its sound switch (one button shown while the
    // sound is on, one while it is off) and the question asked before home in a competition.
    qe::ObjRef btnRestart;
    qe::ObjRef btnSoundOn;
    qe::ObjRef btnSoundOff;
    qe::ObjRef panelHomeAsk;

    // Not editor-set. A copy of utilityEngine::enjoyMode() taken at scene start, and the time scale
    // that continue restores (the project's 2.0 until a pause saves another).
    bool isEnjoy = false;
    float timeScale = 2.0f;

    static void describe(qe::Describer& d);
    void start() override;
    void fixedUpdate() override;
    void onFocusChanged(bool focused) override;
    bool onBack() override;
    void onSceneLoadFailed() override;

    // Routes; each shows the loading panel first.
    void actionNextGame();
    void actionPlayAgain();
    void actionPracticePlayAgain();
    void actionGoHome();
    // The reward offer after a lost competition game.
    void actionRewardYes();
    void actionRewardNo();
    // Freezes physics and every wait by the engine's time scale; continue thaws them.
    void actionPause();
    void actionContinue();
    // The pause panel's ways out: restart (practice only), home (asked first in a competition), and
    // the answers to that question.
    void actionPauseRestart();
    void actionPauseHome();
    void actionHomeYes();
    void actionHomeNo();
    // The sound switch: flips the stored sound setting and the master volume.
    void actionSound();
    // The end sequence, and the one of a match or event game.
    void gameFinishHelper();
    void gameMultiFinishHelper();

    void showEndPanel(bool isWin);

private:
    bool leaving = false; // a route was taken; the scene goes at the end of this frame
    double startedAt = 0; // real seconds of the runtime when the game began

    // This game's score, shots and seconds of play added to the match or event run's totals.
    void addToMatchTotals();
    // What the loading panel changed, put back when the route's scene does not load.
    bool pausedBeforeLeaving = false;
    float scaleBeforeLeaving = 2.0f;

    qe::Routine endSequence();
    qe::Routine multiEndSequence();
    qe::Routine starAnimation(int pictures);
    void finishMatchGame();
    void showPracticeResult();
    void showCompetitionResult(bool isWin);
    void showShots();
    void loadingPanel();
    void playSound(Sound sound);
    bool restartAllowed() const;
    void showSoundSwitch();
};
