/*
 * Gives one point for the first object to enter, then schedules both it and the basket for
 * removal.
 */
#include "props/oneBasketHideTrigger.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void oneBasketHideTrigger::describe(qe::Describer& d) {
    d.field("basket", &oneBasketHideTrigger::basket);
    d.action("callSound", &oneBasketHideTrigger::callSound);
}

void oneBasketHideTrigger::start() {
    isScored = false;
}

void oneBasketHideTrigger::onTriggerEnter(qe::GameObject& other) {
    if (isScored) return;
    // Set first, because the trigger stays in place during the removal delay and a second object
    // could enter it. This flag alone limits the basket to one point; no name list is consulted.
    isScored = true;
    props::addPoint(other.name);
    callSound();
    props::removeAfter(basket, removeDelay, *this, "basket");
    props::removeAfter(other, removeDelay);
}

void oneBasketHideTrigger::callSound() {
    props::playValid();
}
