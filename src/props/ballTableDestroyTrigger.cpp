/*
 * Tests each entering object's name and schedules removal for balls only, so other props that
 * touch the volume stay.
 */
#include "props/ballTableDestroyTrigger.h"

#include "platform/core/GameObject.h"
#include "props/pointRules.h"
#include "props/sceneRefs.h"

void ballTableDestroyTrigger::onTriggerEnter(qe::GameObject& other) {
    if (props::isBall(other.name)) props::removeAfter(other, removeDelay);
}
