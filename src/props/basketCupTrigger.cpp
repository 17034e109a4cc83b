/*
 * Scores an entering object if its name is new to this cup, then schedules its removal whether it
 * scored or not.
 */
#include "props/basketCupTrigger.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void basketCupTrigger::describe(qe::Describer& d) {
    d.action("callSound", &basketCupTrigger::callSound);
}

void basketCupTrigger::start() {
    // Emptied at the start, so a name can score again in a new run.
    scoredName.clear();
}

void basketCupTrigger::onTriggerEnter(qe::GameObject& other) {
    if (props::scoreNewName(scoredName, other.name)) callSound();
    props::removeAfter(other, removeDelay);
}

void basketCupTrigger::callSound() {
    props::playValid();
}
