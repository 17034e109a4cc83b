#include "props/basketTriggerCover.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void basketTriggerCover::describe(qe::Describer& d) {
    d.field("coverMineUp", &basketTriggerCover::coverMineUp);
    d.field("coverMineDown", &basketTriggerCover::coverMineDown);
    d.field("coverOther1Up", &basketTriggerCover::coverOther1Up);
    d.field("coverOther1Down", &basketTriggerCover::coverOther1Down);
    d.action("callSound", &basketTriggerCover::callSound);
    d.action("coverManager", &basketTriggerCover::coverManager);
    d.action("coverMineManager", &basketTriggerCover::coverMineManager);
    d.action("coverOtherManager", &basketTriggerCover::coverOtherManager);
}

void basketTriggerCover::start() {
    scoredName.clear();
    props::setShown(coverMineDown, false, *this, "coverMineDown");
}

void basketTriggerCover::onTriggerEnter(qe::GameObject& other) {
    if (props::scoreNewName(scoredName, other.name)) {
        callSound();
        startRoutine(closeLater()); // a second point inside the wait starts a second one
    }
    props::removeAfter(other, removeDelay);
}

qe::Routine basketTriggerCover::closeLater() {
    co_await qe::wait(closeDelay);
    coverManager();
}

void basketTriggerCover::callSound() {
    props::playValid();
}

void basketTriggerCover::coverManager() {
    coverMineManager();
    coverOtherManager();
}

void basketTriggerCover::coverMineManager() {
    props::setShown(coverMineDown, true, *this, "coverMineDown");
    props::setShown(coverMineUp, false, *this, "coverMineUp");
}

void basketTriggerCover::coverOtherManager() {
    props::setShown(coverOther1Down, false, *this, "coverOther1Down");
    props::setShown(coverOther1Up, true, *this, "coverOther1Up");
}
