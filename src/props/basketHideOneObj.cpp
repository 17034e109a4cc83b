/*
 * Plays the sound and schedules the basket's removal when a new name enters; the entering object
 * is scheduled for removal in either case.
 */
#include "props/basketHideOneObj.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void basketHideOneObj::describe(qe::Describer& d) {
    d.field("basket", &basketHideOneObj::basket);
    d.action("callSound", &basketHideOneObj::callSound);
}

void basketHideOneObj::start() {
    scoredName.clear();
}

void basketHideOneObj::onTriggerEnter(qe::GameObject& other) {
    if (props::scoreNewName(scoredName, other.name)) {
        callSound();
        props::removeAfter(basket, basketRemoveDelay, *this, "basket");
    }
    // Kept outside the branch so that an object entering a second time, which earns nothing, is
    // still cleared.
    props::removeAfter(other, removeDelay);
}

void basketHideOneObj::callSound() {
    props::playValid();
}
