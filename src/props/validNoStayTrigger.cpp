/*
 * Counts different prefixed names as they leave and gives one point when the countdown ends.
 * Clearing balls is a separate path on entry, switched once in start by the game mode.
 */
#include "props/validNoStayTrigger.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"
#include "run/utilityEngine.h"

void validNoStayTrigger::describe(qe::Describer& d) {
    d.action("callSound", &validNoStayTrigger::callSound);
}

void validNoStayTrigger::start() {
    myList.clear();
    canScore = true;
    constBox = 3;
    clearBalls = utilityEngine::enjoyMode();
}

void validNoStayTrigger::onTriggerEnter(qe::GameObject& other) {
    if (clearBalls && props::isBall(other.name)) props::removeAfter(other, ballRemoveDelay);
}

void validNoStayTrigger::onTriggerExit(qe::GameObject& other) {
    // A box that leaves, is put back and leaves again counts once.
    if (myList.contains(other.name) || !props::startsWith(other.name, startPrefix)) return;
    myList.add(other.name);
    // From 3, the first two boxes leave 2 and 1 and return here; the third gives 0 and scores. A
    // fourth gives -1 and is stopped by canScore.
    if (--constBox > 0 || !canScore) return;
    canScore = false;
    props::addPoint(other.name);
    callSound();
}

void validNoStayTrigger::callSound() {
    props::playValid();
}
