/*
 * Runs the game clock as a coroutine that start or update launches, with isTimerStart keeping
 * update from launching a second one. Each tick writes the number and the bar, then looks at the
 * game-over flag, so a game that ended another way stops the clock without raising time over.
 */
#include "scene/timeTimer.h"

#include "platform/core/Runtime.h"
#include "platform/text/Text.h"
#include "run/utilityEngine.h"
#include "scene/gameEndEngine.h"
#include "scene/scoreBoardEngine.h"

void timeTimer::describe(qe::Describer& d) {
    d.field("timeText", &timeTimer::timeText);
    d.field("timeLoadingBar", &timeTimer::timeLoadingBar);
    d.field("startTime", &timeTimer::startTime);
}

void timeTimer::start() {
    // The flag is shared state outside this object, so one left raised by an earlier game has to
    // be cleared here.
    gameEndEngine::isTimeOver() = false;
    if (utilityEngine::isMultiplayerMode()) beginClock();
}

void timeTimer::update() {
    // Competition and practice: the clock waits for the first throw.
    if (!isTimerStart && scoreBoardEngine::shootedCount() > 0) beginClock();
}

void timeTimer::beginClock() {
    isTimerStart = true;
    startRoutine(clockRoutine());
}

qe::Routine timeTimer::clockRoutine() {
    show(startTime);
    if (utilityEngine::isMultiplayerMode()) co_await qe::wait(countdownSeconds);
    // The numbers 60 down to 0 are each held for 2 seconds, so time over comes 61 * 2 = 122
    // seconds after the first tick.
    for (int i = ticks;; --i) {
        if (i < 0) {
            if (!gameEndEngine::isGameOver()) gameEndEngine::isTimeOver() = true;
            runtime().destroy(this);
            co_return;
        }
        show(i);
        fill(static_cast<float>(ticks - i) / static_cast<float>(ticks));
        if (gameEndEngine::isGameOver()) {
            runtime().destroy(this);
            co_return;
        }
        co_await qe::wait(tickSeconds);
    }
}

void timeTimer::show(int value) {
    if (qe::GameObject* o = timeText.get(); o && o->text) o->text->value = qe::formatInt(value);
}

void timeTimer::fill(float fraction) {
    if (qe::GameObject* o = timeLoadingBar.get(); o && o->image) o->image->fill = fraction;
}
