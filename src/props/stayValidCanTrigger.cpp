/*
 * Counts the points now held and compares them with a limit that start picks from the game mode.
 */
#include "props/stayValidCanTrigger.h"

#include "props/restRule.h"
#include "props/sceneRefs.h"
#include "run/utilityEngine.h"

void stayValidCanTrigger::describe(qe::Describer& d) {
    d.field("basket", &stayValidCanTrigger::basket);
    describeRest(d);
}

void stayValidCanTrigger::start() {
    restVolume::start();
    scored = 0;
    maxScored = utilityEngine::enjoyMode() ? practiceLimit : competitionLimit;
}

void stayValidCanTrigger::onTriggerStay(qe::GameObject& other) {
    // The base runs first so that a point from this step is already counted: with limit 0, the
    // first one gives 1 > 0 and the basket is scheduled in the same step.
    restVolume::onTriggerStay(other);
    // Asked on every resting step, not only at a new point.
    if (props::isAtRest(other) && scored > maxScored)
        props::removeAfter(basket, basketRemoveDelay, *this, "basket");
}
