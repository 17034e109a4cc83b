/*
 * Makes the copy, hangs it under the inside object if that resolves, and then places it in the
 * world; without a holder it stays unparented.
 */
#include "props/reloadEngineOneInside.h"

#include "platform/core/Runtime.h"
#include "props/sceneRefs.h"

void reloadEngineOneInside::describe(qe::Describer& d) {
    describeSingle(d);
    d.field("inside", &reloadEngineOneInside::inside);
}

void reloadEngineOneInside::addObject(float x, float y, float z) {
    qe::GameObject* copy = newCopy();
    if (!copy) return;
    if (qe::GameObject* holder = props::resolve(inside, *this, "inside")) {
        // Saved and put back around the change of parent so the copy keeps its world rotation; the
        // position is set again below anyway.
        qe::Pose where = copy->worldPose();
        runtime().setParent(copy, holder);
        copy->setWorldPose(where);
    }
    copy->setPosition({x, y, z});
}
