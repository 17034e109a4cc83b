/*
 * Swaps two baskets by showing and hiding four scene objects. The inherited delayed close calls
 * coverManager(), which shuts this basket and then opens its partner. No open or closed flag is
 * kept; the state lives in which objects are shown.
 */
#include "props/basketTriggerCover.h"

#include "props/sceneRefs.h"

void basketTriggerCover::describe(qe::Describer& d) {
    d.field("coverMineUp", &basketTriggerCover::coverMineUp);
    d.field("coverMineDown", &basketTriggerCover::coverMineDown);
    d.field("coverOther1Up", &basketTriggerCover::coverOther1Up);
    d.field("coverOther1Down", &basketTriggerCover::coverOther1Down);
    describeCover(d);
    d.action("coverMineManager", &basketTriggerCover::coverMineManager);
    d.action("coverOtherManager", &basketTriggerCover::coverOtherManager);
}

void basketTriggerCover::start() {
    basketCoverVolume::start();
    // Hides only this basket's own lid. The up objects and the partner's lid are left as they are,
    // so which basket begins open also depends on the scene and the partner's start().
    props::setShown(coverMineDown, false, *this, "coverMineDown");
}

void basketTriggerCover::coverManager() {
    coverMineManager();
    coverOtherManager();
}

void basketTriggerCover::coverMineManager() {
    // Lid and up object change together; showing one without hiding the other would leave the
    // basket looking both open and closed.
    props::setShown(coverMineDown, true, *this, "coverMineDown");
    props::setShown(coverMineUp, false, *this, "coverMineUp");
}

void basketTriggerCover::coverOtherManager() {
    props::setShown(coverOther1Down, false, *this, "coverOther1Down");
    props::setShown(coverOther1Up, true, *this, "coverOther1Up");
}
