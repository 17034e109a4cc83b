#include "props/basketCanTrigger.h"

#include "props/basketJumpObj.h"
#include "props/pointRules.h"
#include "props/sceneRefs.h"

void basketCanTrigger::describe(qe::Describer& d) {
    d.action("callSound", &basketCanTrigger::callSound);
    d.action("callSoundInValid", &basketCanTrigger::callSoundInValid);
}

void basketCanTrigger::start() {
    scoredName.clear();
}

void basketCanTrigger::onTriggerEnter(qe::GameObject& other) {
    // A name that has scored is silent; only a new one is asked for its bounce.
    if (!isAgain(other.name)) {
        if (basketJumpObj::canScore(other.name)) {
            props::scoreNewName(scoredName, other.name);
            callSound();
        } else {
            callSoundInValid();
        }
    }
    props::removeAfter(other, removeDelay);
}

void basketCanTrigger::callSound() {
    props::playValid();
}

void basketCanTrigger::callSoundInValid() {
    props::playInvalid();
}
