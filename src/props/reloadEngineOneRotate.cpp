/*
 * Places the new copy at the point and then turns it, starting from the identity rotation newCopy
 * gives it.
 */
#include "props/reloadEngineOneRotate.h"

void reloadEngineOneRotate::describe(qe::Describer& d) {
    describeSingle(d);
    d.field("rotate", &reloadEngineOneRotate::rotate);
}

void reloadEngineOneRotate::addObject(float x, float y, float z) {
    qe::GameObject* copy = newCopy();
    if (!copy) return;
    copy->setPosition({x, y, z});
    copy->rotate(rotate);
}
