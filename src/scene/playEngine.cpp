#include "scene/playEngine.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "run/utilityEngine.h"
#include "scene/gameEndEngine.h"
#include "scene/scoreBoardEngine.h"
#include "scene/soundsEngine.h"
#include "services/adManager.h"

#include <algorithm>

void playEngine::describe(qe::Describer& d) {
    d.field("ballTemplate", &playEngine::ballTemplate).required();
    d.field("startPosition", &playEngine::startPosition);
    d.field("throwSound", &playEngine::throwSound);
    d.field("shootRotate", &playEngine::shootRotate);
    d.field("noSide", &playEngine::noSide);
    d.field("throwing", &playEngine::throwing);
    d.field("ballStartVector", &playEngine::ballStartVector);
}

qe::Vec3 playEngine::launchVector(ThrowStyle style, float x, float y, bool noSide) {
    // Screen right is world -x, so every sideways factor is negative.
    const float side = noSide ? -0.01f : -0.02f;
    switch (style) {
    case ThrowStyle::normal:
        return {side * x, 0.015f * y, -16.0f};
    case ThrowStyle::land:
        return {-0.02f * x, 0.01f * y, -4.0f - 0.01f * y};
    case ThrowStyle::direct:
        return {-0.025f * x, 0.0f, -0.025f * y};
    case ThrowStyle::basket:
        return {side * x, 0.0f, -0.03f * y};
    case ThrowStyle::directStay:
        return {-0.02f * x, 0.0f, -0.02f * y};
    case ThrowStyle::pinpon:
        return {side * x, 0.0f, -0.02f * y};
    case ThrowStyle::bottle:
        return {-0.02f * x, 0.02f * y, -0.02f * y};
    case ThrowStyle::toy:
        return {-0.02f * x, 0.02f * y, -13.0f};
    }
    return {};
}

float playEngine::startDelay() {
    bool practice = utilityEngine::enjoyMode() && !utilityEngine::isMultiplayerMode();
    return practice ? practiceDelay : competitionDelay;
}

void playEngine::start() {
    if (throwing == ThrowStyle::basket) maxY = basketMaxY;
    // Loaded now, so the ads at the end of the game are ready by then.
    adManager::RequestRewardedVideo();
    adManager::RequestInterstitial();
    // A request left over from the previous scene must not make an object ready before our delay.
    allowAgainShoot() = false;
    startRoutine(startSequence());
}

qe::Routine playEngine::startSequence() {
    co_await qe::wait(startDelay());
    gameStatus = GAME_STATUS::START;
    allowAgainShoot() = true;
}

void playEngine::fixedUpdate() {
    if (!allowAgainShoot()) return;
    allowAgainShoot() = false;
    readyStep();
}

void playEngine::readyStep() {
    if (gameStatus != GAME_STATUS::START && gameStatus != GAME_STATUS::WAITING) return;
    qe::GameObject* b = runtime().instantiate(ballTemplate, {}, qe::Quat::identity());
    if (!b) {
        qe::logLine("SS! playEngine: nothing to throw on '" + gameObject->name + "'");
        return;
    }
    b->name = "BALL_" + qe::formatInt(scoreBoardEngine::shootedCount());
    // It hangs still at the start point until it is thrown.
    if (b->body) b->body->setKinematic(true);
    if (qe::GameObject* at = startPosition.get()) b->setPosition(at->position());
    b->rotate(ballStartVector);
    ball = b;
    gameStatus = GAME_STATUS::PLAYING;
}

void playEngine::update() {
    if (gameEndEngine::paused() || gameEndEngine::isGameOver() || !runtime().focused) {
        // A swipe begun before a pause or a focus loss is over: the release that follows (the
        // continue click, or the one the window sends when it loses the pointer) throws nothing.
        forgetSwipe();
        return;
    }
    if (gameStatus != GAME_STATUS::PLAYING) return;
    const qe::PointerInput& p = runtime().pointer;
    // The press's and release's own positions: moves in the same frame as an edge must not shift it.
    if (p.pressed && canTouch) {
        canTouch = false;
        touchStartPosition = {p.pressPosition.x, p.pressPosition.y, 0.0f};
    }
    if (p.released && !canTouch) {
        canTouch = true;
        evaluateSwipe({p.releasePosition.x, p.releasePosition.y, 0.0f});
    }
}

void playEngine::onFocusChanged(bool focused) {
    if (!focused) forgetSwipe();
}

void playEngine::forgetSwipe() {
    canTouch = true;
}

void playEngine::evaluateSwipe(qe::Vec3 releasePosition) {
    qe::Vec3 d = releasePosition - touchStartPosition;
    if (!(d.y > minY)) return;
    if (!(d.magnitude() > minMagnitude)) return;
    throwBall({std::min(d.x, maxX), std::min(d.y, maxY), d.z});
}

void playEngine::throwBall(qe::Vec3 swipe) {
    gameStatus = GAME_STATUS::WAITING;
    qe::GameObject* b = ball.get();
    if (!b) return; // the scene removed the waiting object: the controller stays waiting
    if (b->body) {
        b->body->setKinematic(false);
        b->body->addImpulse(launchVector(throwing, swipe.x, swipe.y, noSide));
        if (shootRotate) b->body->addTorque({-100.0f, 0.0f, 0.0f}); // for the next step only
    }
    ++scoreBoardEngine::shootedCount();
    if (soundsEngine* s = soundsEngine::Instance()) s->PlaySound(throwSound);
    invoke(reloadSeconds, [] { allowAgainShoot() = true; });
}
