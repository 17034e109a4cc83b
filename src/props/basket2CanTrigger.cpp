#include "props/basket2CanTrigger.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void basket2CanTrigger::describe(qe::Describer& d) {
    d.field("basket", &basket2CanTrigger::basket);
    d.field("maxScored", &basket2CanTrigger::maxScored);
    d.action("callSound", &basket2CanTrigger::callSound);
}

void basket2CanTrigger::start() {
    scoredName.clear();
    scored = 0;
}

void basket2CanTrigger::onTriggerEnter(qe::GameObject& other) {
    if (props::scoreNewName(scoredName, other.name)) {
        callSound();
        if (++scored > maxScored) {
            props::removeAfter(basket, fullRemoveDelay, *this, "basket");
            props::removeAfter(other, fullRemoveDelay);
        }
    }
    props::removeAfter(other, removeDelay); // the earlier removal above wins
}

void basket2CanTrigger::callSound() {
    props::playValid();
}
