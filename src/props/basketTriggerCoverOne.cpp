#include "props/basketTriggerCoverOne.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void basketTriggerCoverOne::describe(qe::Describer& d) {
    d.field("cover", &basketTriggerCoverOne::cover);
    d.action("callSound", &basketTriggerCoverOne::callSound);
    d.action("coverManager", &basketTriggerCoverOne::coverManager);
}

void basketTriggerCoverOne::start() {
    scoredName.clear();
}

void basketTriggerCoverOne::onTriggerEnter(qe::GameObject& other) {
    if (props::scoreNewName(scoredName, other.name)) {
        callSound();
        startRoutine(closeLater());
    }
    props::removeAfter(other, removeDelay);
}

qe::Routine basketTriggerCoverOne::closeLater() {
    co_await qe::wait(closeDelay);
    coverManager();
}

void basketTriggerCoverOne::callSound() {
    props::playValid();
}

void basketTriggerCoverOne::coverManager() {
    props::setShown(cover, true, *this, "cover");
}
