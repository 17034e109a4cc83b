/*
 * Gives a point when a ball enters the trigger and takes it back when a ball leaves. isScored lets
 * only one point be held at a time, and lastObj is the ball that earned it. In enjoy mode,
 * update() removes that ball once the score reaches a multiple of clearEvery.
 */
#include "props/ballStayTrigger.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"
#include "run/utilityEngine.h"
#include "scene/scoreBoardEngine.h"

void ballStayTrigger::describe(qe::Describer& d) {
    d.action("callSoundValid", &ballStayTrigger::callSoundValid);
    d.action("callSoundInValid", &ballStayTrigger::callSoundInValid);
}

void ballStayTrigger::update() {
    if (!utilityEngine::enjoyMode() || !isScored || !lastObj) return;
    int score = scoreBoardEngine::score();
    // Zero is a multiple of any number, so it is ruled out separately.
    if (score <= 0 || score % clearEvery != 0) return;
    props::removeAfter(*lastObj.get(), 0); // removal is no exit: the point stays
    // No exit will reset this, so it is cleared here to let the next ball score.
    isScored = false;
}

void ballStayTrigger::onTriggerEnter(qe::GameObject& other) {
    if (!props::isBall(other.name) || isScored) return;
    lastObj = &other;
    isScored = true;
    callSoundValid();
    props::addPoint(other.name);
}

void ballStayTrigger::onTriggerExit(qe::GameObject& other) {
    // Any ball leaving while the point is held takes it back, not only the holder.
    if (!props::isBall(other.name) || !isScored) return;
    lastObj = nullptr;
    isScored = false;
    callSoundInValid();
    props::takePoint(other.name);
}

void ballStayTrigger::callSoundValid() {
    props::playValid();
}

void ballStayTrigger::callSoundInValid() {
    props::playInvalid();
}
