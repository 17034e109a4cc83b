/*
 * Gives a point and a sound for a name this basket has not scored yet, and schedules every
 * entering object for removal, repeats included.
 */
#include "props/basketTrigger.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void basketTrigger::describe(qe::Describer& d) {
    d.action("callSound", &basketTrigger::callSound);
}

void basketTrigger::start() {
    scoredName.clear();
}

void basketTrigger::onTriggerEnter(qe::GameObject& other) {
    if (props::scoreNewName(scoredName, other.name)) callSound();
    props::removeAfter(other, removeDelay);
}

void basketTrigger::callSound() {
    props::playValid();
}
