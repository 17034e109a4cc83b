/*
 * Shows a looping hand and trail over the waiting object until the first throw, then stores a flag
 * so later scenes skip it. update polls the throw controller, the pause state and the shot count;
 * place draws one moment of the stroke, and finish ends the hint for good.
 */
#include "scene/swipeHint.h"

#include "platform/core/Runtime.h"
#include "platform/render/ScreenPoint.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/UiRefs.h"
#include "run/SettingKeys.h"
#include "scene/gameEndEngine.h"
#include "scene/playEngine.h"
#include "scene/scoreBoardEngine.h"

#include <algorithm>

void swipeHint::describe(qe::Describer& d) {
    d.field("hint", &swipeHint::hint);
    d.field("hand", &swipeHint::hand);
    d.field("trail", &swipeHint::trail);
    d.field("strokeLength", &swipeHint::strokeLength);
    d.field("strokeSeconds", &swipeHint::strokeSeconds);
    d.field("restSeconds", &swipeHint::restSeconds);
    d.field("belowBall", &swipeHint::belowBall);
}

// Without an active runtime or a settings store this is false, so the hint plays.
bool swipeHint::wasShown() {
    qe::Runtime* rt = qe::Runtime::active();
    return rt && rt->settings && rt->settings->getInt(settingKeys::swipeHint, 0) == 1;
}

void swipeHint::start() {
    done = wasShown();
    qe::show(hint, false);
}

// PLAYING means an object is ready and not yet thrown, so the hint disappears during the reload
// and while the game is paused.
bool swipeHint::ballWaits() const {
    const playEngine* thrower = runtime().findBehaviour<playEngine>();
    return thrower && thrower->gameStatus == GAME_STATUS::PLAYING && !gameEndEngine::paused() &&
           !gameEndEngine::isGameOver();
}

void swipeHint::update() {
    if (done) return;
    if (scoreBoardEngine::shootedCount() > 0) {
        finish();
        return;
    }
    const bool on = ballWaits();
    if (on != qe::shown(hint)) {
        qe::show(hint, on);
        // Each reappearance starts the stroke from the bottom instead of partway through.
        phase = 0;
    }
    if (!on) return;
    phase += runtime().deltaTime;
    const float cycle = strokeSeconds + restSeconds;
    // Drops whole cycles and keeps the remainder: a 1 s stroke with a 0.5 s rest and a phase of
    // 1.7 leaves 0.2. A long frame can therefore span several cycles.
    if (cycle > 0 && phase >= cycle) phase -= cycle * static_cast<float>(static_cast<int>(phase / cycle));
    // The cap at 1 holds the hand at the top during the rest.
    place(strokeSeconds > 0 ? std::min(phase / strokeSeconds, 1.0f) : 1.0f);
}

void swipeHint::place(float t) {
    // Used when there is no controller or start point, or when the point can't be projected.
    qe::Vec2 from{540, 500};
    const playEngine* thrower = runtime().findBehaviour<playEngine>();
    if (const qe::GameObject* ball = thrower ? thrower->startPosition.get() : nullptr)
        if (auto p = qe::sceneCamera(runtime()).toReference(ball->position())) from = *p;
    from = from + belowBall;
    // A quick start that slows at the top, as a flick does.
    const float eased = 1 - (1 - t) * (1 - t);
    if (qe::GameObject* h = hand.get(); h && h->rect)
        h->rect->anchoredPosition = {from.x, from.y + strokeLength * eased};
    if (qe::GameObject* tr = trail.get(); tr && tr->rect && tr->image) {
        tr->rect->anchoredPosition = from;
        tr->rect->sizeDelta.y = strokeLength;
        // The trail fills by the same eased fraction that moves the hand, so the two stay
        // together: at t = 0.5 both are at 0.75.
        tr->image->fill = eased;
    }
}

void swipeHint::finish() {
    // Set apart from the stored flag, so the hint stays off in this scene even without a settings
    // store.
    done = true;
    qe::show(hint, false);
    if (qe::SettingsStore* s = runtime().settings.get()) {
        s->setInt(settingKeys::swipeHint, 1);
        s->flush();
    }
}
