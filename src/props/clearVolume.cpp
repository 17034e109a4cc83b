/*
 * Checks the name on entry and reads destroyTime at that moment, so a subclass can still set the
 * delay in start().
 */
#include "props/clearVolume.h"

#include "platform/core/GameObject.h"
#include "props/sceneRefs.h"

void clearVolume::describePrefix(qe::Describer& d) {
    d.field("objPrefix", &clearVolume::objPrefix);
}

void clearVolume::onTriggerEnter(qe::GameObject& other) {
    if (props::startsWith(other.name, objPrefix)) props::removeAfter(other, destroyTime);
}
