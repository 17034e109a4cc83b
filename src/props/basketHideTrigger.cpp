/*
 * Counts the accepted points of new names and, past a fixed limit, schedules the basket object's
 * removal after each further one.
 */
#include "props/basketHideTrigger.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void basketHideTrigger::describe(qe::Describer& d) {
    d.field("basketObj", &basketHideTrigger::basketObj);
    d.action("callSound", &basketHideTrigger::callSound);
}

void basketHideTrigger::start() {
    scoredName.clear();
    maxScored = 10;
    scored = 0;
}

void basketHideTrigger::onTriggerEnter(qe::GameObject& other) {
    if (props::scoreNewName(scoredName, other.name)) {
        callSound();
        // The count rises before the test: the tenth point compares 10 > 10 and leaves the basket,
        // the eleventh compares 11 > 10 and removes it. Repeated names never reach this count.
        if (++scored > maxScored) props::removeAfter(basketObj, basketRemoveDelay, *this, "basketObj");
    }
    props::removeAfter(other, removeDelay);
}

void basketHideTrigger::callSound() {
    props::playValid();
}
