/*
 * Decides whether an entry may score by looking the name up among the recorded bounces, and
 * answers a refusal with a sound.
 */
#include "props/basketCanTrigger.h"

#include "props/basketJumpObj.h"
#include "props/pointRules.h"

void basketCanTrigger::describe(qe::Describer& d) {
    describeBasket(d);
    d.action("callSoundInValid", &basketCanTrigger::callSoundInValid);
}

bool basketCanTrigger::mayScore(const std::string& name) const {
    return basketJumpObj::canScore(name);
}

void basketCanTrigger::callSoundInValid() {
    props::playInvalid();
}
