#include "scene/gameEndEngine.h"

#include "i18n/languageManager.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/UiRefs.h"
#include "practice/practiceEngine.h"
#include "run/navigationEngine.h"
#include "run/utilityEngine.h"
#include "scene/multiEndEngine.h"
#include "scene/scoreBoardEngine.h"
#include "scene/soundsEngine.h"
#include "services/GameServiceIds.h"
#include "services/achievementManager.h"
#include "services/adManager.h"
#include "services/eventManager.h"
#include "services/leaderboardManager.h"

#include <cmath>

using qe::setText;
using qe::show;
using qe::shown;

void gameEndEngine::describe(qe::Describer& d) {
    d.field("panelEnd", &gameEndEngine::panelEnd);
    d.field("panelEndWin", &gameEndEngine::panelEndWin);
    d.field("panelEndLose", &gameEndEngine::panelEndLose);
    d.field("panelEndPractice", &gameEndEngine::panelEndPractice);
    d.field("panelReward", &gameEndEngine::panelReward);
    d.field("panelLoading", &gameEndEngine::panelLoading);
    d.field("textShootCount", &gameEndEngine::textShootCount);
    d.field("textShootRate", &gameEndEngine::textShootRate);
    d.field("textEndScore", &gameEndEngine::textEndScore);
    d.field("goNewHighScore", &gameEndEngine::goNewHighScore);
    d.field("practiceImageStar", &gameEndEngine::practiceImageStar);
    d.field("stars", &gameEndEngine::stars);
    d.field("btnPlay", &gameEndEngine::btnPlay);
    d.field("btnPause", &gameEndEngine::btnPause);
    d.field("btnRestart", &gameEndEngine::btnRestart);
    d.field("btnSoundOn", &gameEndEngine::btnSoundOn);
    d.field("btnSoundOff", &gameEndEngine::btnSoundOff);
    d.field("panelHomeAsk", &gameEndEngine::panelHomeAsk);
    d.action("actionNextGame", &gameEndEngine::actionNextGame);
    d.action("actionPlayAgain", &gameEndEngine::actionPlayAgain);
    d.action("actionPracticePlayAgain", &gameEndEngine::actionPracticePlayAgain);
    d.action("actionGoHome", &gameEndEngine::actionGoHome);
    d.action("actionRewardYes", &gameEndEngine::actionRewardYes);
    d.action("actionRewardNo", &gameEndEngine::actionRewardNo);
    d.action("actionPause", &gameEndEngine::actionPause);
    d.action("actionContinue", &gameEndEngine::actionContinue);
    d.action("actionPauseRestart", &gameEndEngine::actionPauseRestart);
    d.action("actionPauseHome", &gameEndEngine::actionPauseHome);
    d.action("actionHomeYes", &gameEndEngine::actionHomeYes);
    d.action("actionHomeNo", &gameEndEngine::actionHomeNo);
    d.action("actionSound", &gameEndEngine::actionSound);
    d.action("gameFinishHelper", &gameEndEngine::gameFinishHelper);
    d.action("gameMultiFinishHelper", &gameEndEngine::gameMultiFinishHelper);
}

void gameEndEngine::start() {
    show(panelEnd, false);
    show(panelReward, false);
    show(panelLoading, false);
    show(panelHomeAsk, false);
    isGameOver() = false;
    isTimeOver() = false;
    isEnjoy = utilityEngine::enjoyMode();
    startedAt = runtime().unscaledTime;
}

void gameEndEngine::addToMatchTotals() {
    multiEndEngine::score() += scoreBoardEngine::score();
    multiEndEngine::shootedCount() += scoreBoardEngine::shootedCount();
    // Real seconds of play, so the result shows how long the match took and the service can tell
    // a result that came sooner than five games allow.
    multiEndEngine::multiTime() += static_cast<int>(std::lround(runtime().unscaledTime - startedAt));
}

void gameEndEngine::fixedUpdate() {
    if (!isGameOver()) {
        if (!isEnjoy) {
            if (scoreBoardEngine::isGameFinished() || isTimeOver()) {
                isGameOver() = true;
                isTimeOver() = false;
                gameFinishHelper();
            }
        } else if (isTimeOver()) {
            isGameOver() = true;
            isTimeOver() = false;
            if (utilityEngine::isMultiplayerMode())
                gameMultiFinishHelper();
            else
                gameFinishHelper();
        }
    }

    // A rewarded video watched to its end pays for the same game again.
    if (adManager::isClosed() && adManager::isRewarded()) {
        adManager::isClosed() = false;
        adManager::isRewarded() = false;
        actionPlayAgain();
    }
}

void gameEndEngine::onFocusChanged(bool focused) {
    // Leaving the window mid-game pauses it as the pause button would; the player continues by hand.
    // A match game has no pause button (nor a continue button to come back with), so it runs on.
    if (!focused && !isGameOver() && !utilityEngine::isMultiplayerMode() && runtime().timeScale > 0)
        actionPause();
}

// The back key pauses a game in play, as the pause button does; while the game is paused, over or
// covered by a panel it does nothing, so it never leaves a game behind the player's back.
bool gameEndEngine::onBack() {
    // Back answers the home question with no, as closing any other dialog would.
    if (shown(panelHomeAsk)) {
        actionHomeNo();
        return true;
    }
    if (!isGameOver() && !paused() && !utilityEngine::isMultiplayerMode() && runtime().timeScale > 0)
        actionPause();
    return true;
}

// ---- end sequences ----

void gameEndEngine::gameFinishHelper() {
    startRoutine(endSequence());
}

void gameEndEngine::gameMultiFinishHelper() {
    startRoutine(multiEndSequence());
}

qe::Routine gameEndEngine::endSequence() {
    if (!isGameOver()) co_return;
    playSound(Sound::whistle);
    // Balls still in flight keep scoring; the result is read after they have settled.
    co_await qe::wait(settleSeconds);

    if (utilityEngine::isMultiplayerMode()) {
        finishMatchGame();
        co_return;
    }
    if (isEnjoy) {
        showEndPanel(false);
        co_await qe::wait(interstitialDelay);
        adManager::showEndGecis();
        co_return;
    }
    if (scoreBoardEngine::isGameWin()) {
        showEndPanel(true);
        utilityEngine::setGameBucks(scoreBoardEngine::rank());
        achievementManager::ReportAchievement(scoreBoardEngine::rank());
        leaderboardManager::ReportScore(utilityEngine::getGameBucks(),
                                        GameServiceIds::leaderboard_the_richest);
        co_await qe::wait(interstitialDelay);
        adManager::showEndGecis();
        co_return;
    }
    showEndPanel(false);
    co_await qe::wait(interstitialDelay);
    adManager::showEndGecis();
    if (adManager::isLoadedReward()) {
        show(panelReward, true);
    } else {
        show(panelReward, false);
        eventManager::eventRewardNotReady();
    }
}

qe::Routine gameEndEngine::multiEndSequence() {
    playSound(Sound::whistle);
    co_await qe::wait(settleSeconds);
    finishMatchGame();
}

void gameEndEngine::finishMatchGame() {
    if (leaving) return; // the player went home during the settling; that route added the totals
    addToMatchTotals();
    loadingPanel();
    navigationEngine::actionNextGame();
}

// ---- end panel ----

void gameEndEngine::showEndPanel(bool isWin) {
    show(panelEnd, true);
    if (utilityEngine::enjoyMode())
        showPracticeResult();
    else
        showCompetitionResult(isWin);
    showShots();
    eventManager::eventGameFinish(scoreBoardEngine::rank() + 1, scoreBoardEngine::gameSceneNumber(),
                                  utilityEngine::enjoyMode(), isWin);
}

void gameEndEngine::showPracticeResult() {
    show(panelEndPractice, true);
    show(panelEndWin, false);
    show(panelEndLose, false);
    const int rank = scoreBoardEngine::rank(); // the catalogue index in practice
    const int score = scoreBoardEngine::score();
    setText(textEndScore, qe::formatInt(score));
    if (practiceEngine::getScore(rank) < score) {
        practiceEngine::setScore(rank, score);
        if (languageManager* lang = languageManager::Instance())
            setText(goNewHighScore, lang->GetText("nhs"));
        show(goNewHighScore, true);
        leaderboardManager::ReportScore(practiceEngine::getSumScore(), GameServiceIds::leaderboard_the_best);
    }
    utilityEngine* run = utilityEngine::Instance();
    int rating = run ? run->decideStars(rank, score) : 0;
    startRoutine(starAnimation(rating + 1));
}

void gameEndEngine::showCompetitionResult(bool isWin) {
    show(panelEndWin, isWin);
    show(panelEndLose, !isWin);
    show(panelEndPractice, false);
    playSound(isWin ? Sound::win : Sound::lose);
    setText(textEndScore, scoreBoardEngine::currentBucket());
}

void gameEndEngine::showShots() {
    const int shots = scoreBoardEngine::shootedCount();
    setText(textShootCount, qe::formatInt(shots));
    // With no shot the rate keeps whatever the scene shows.
    if (shots > 0)
        setText(textShootRate,
                "%" + qe::formatInt(static_cast<long long>(scoreBoardEngine::score()) * 100 / shots));
}

qe::Routine gameEndEngine::starAnimation(int pictures) {
    auto showStar = [this](int i) {
        qe::GameObject* o = practiceImageStar.get();
        if (o && o->image && i >= 0 && i < static_cast<int>(stars.size())) o->image->picture = stars[i];
    };
    co_await qe::wait(0.5f);
    showStar(0);
    co_await qe::wait(0.4f);
    for (int i = 1; i < pictures; ++i) {
        playSound(Sound::coinflic);
        co_await qe::wait(0.1f);
        showStar(i);
        co_await qe::wait(0.4f);
    }
}

// ---- routes ----

void gameEndEngine::loadingPanel() {
    leaving = true;
    pausedBeforeLeaving = paused();
    scaleBeforeLeaving = runtime().timeScale;
    playSound(Sound::menu);
    paused() = true;
    show(panelLoading, true);
    // A route taken while paused must not carry the frozen clock into the next scene.
    if (runtime().timeScale <= 0) runtime().timeScale = timeScale > 0 ? timeScale : 2.0f;
}

void gameEndEngine::onSceneLoadFailed() {
    // The route did not load: the game stays as it was, paused or not, with its buttons working.
    if (!leaving) return;
    leaving = false;
    paused() = pausedBeforeLeaving;
    runtime().timeScale = scaleBeforeLeaving;
    show(panelLoading, false);
}

void gameEndEngine::actionNextGame() {
    if (leaving) return;
    loadingPanel();
    navigationEngine::actionNextGame();
}

void gameEndEngine::actionPlayAgain() {
    if (leaving) return;
    loadingPanel();
    navigationEngine::actionPlayAgain();
}

void gameEndEngine::actionPracticePlayAgain() {
    if (leaving) return;
    loadingPanel();
    navigationEngine::actionPlayAgain();
}

void gameEndEngine::actionGoHome() {
    if (leaving) return;
    loadingPanel();
    if (!utilityEngine::isMultiplayerMode()) {
        navigationEngine::actionGoHome();
        return;
    }
    // The game played so far still counts for the match.
    addToMatchTotals();
    if (utilityEngine::isEventScore())
        navigationEngine::actionGoEventEnd();
    else
        navigationEngine::actionGoMultiEnd();
}

void gameEndEngine::actionRewardYes() {
    adManager::showReward();
}

void gameEndEngine::actionRewardNo() {
    show(panelReward, false);
    showEndPanel(false);
}

void gameEndEngine::actionPause() {
    paused() = true;
    show(btnPlay, true);
    show(btnPause, false);
    // A second pause must not save the frozen scale, or continue would restore 0.
    if (runtime().timeScale > 0) timeScale = runtime().timeScale;
    runtime().timeScale = 0;
    show(btnRestart, restartAllowed());
    showSoundSwitch();
}

void gameEndEngine::actionContinue() {
    show(panelHomeAsk, false);
    paused() = false;
    show(btnPlay, false);
    show(btnPause, true);
    runtime().timeScale = timeScale;
}

void gameEndEngine::playSound(Sound sound) {
    if (soundsEngine* s = soundsEngine::Instance()) s->PlaySound(sound);
}

bool gameEndEngine::restartAllowed() const {
    return isEnjoy && !utilityEngine::isMultiplayerMode();
}

void gameEndEngine::actionPauseRestart() {
    if (!restartAllowed()) return;
    actionPracticePlayAgain();
}

void gameEndEngine::actionPauseHome() {
    if (leaving) return;
    if (!isEnjoy && !utilityEngine::isMultiplayerMode()) {
        playSound(Sound::menu);
        show(panelHomeAsk, true);
        return;
    }
    actionGoHome();
}

void gameEndEngine::actionHomeYes() {
    show(panelHomeAsk, false);
    actionGoHome();
}

void gameEndEngine::actionHomeNo() {
    playSound(Sound::menu);
    show(panelHomeAsk, false);
}

void gameEndEngine::actionSound() {
    const int on = utilityEngine::getSound() != 0 ? 0 : 1;
    utilityEngine::setSound(on);
    runtime().audio.setMasterVolume(static_cast<float>(on));
    if (on) playSound(Sound::menu);
    showSoundSwitch();
}

void gameEndEngine::showSoundSwitch() {
    const bool on = utilityEngine::getSound() != 0;
    show(btnSoundOn, on);
    show(btnSoundOff, !on);
}
