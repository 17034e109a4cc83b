/*
 * Schedules removal for entering objects that isBall accepts by name, and leaves the rest alone.
 */
#include "props/tableDestroyTrigger.h"

#include "platform/core/GameObject.h"
#include "props/pointRules.h"
#include "props/sceneRefs.h"

void tableDestroyTrigger::onTriggerEnter(qe::GameObject& other) {
    if (props::isBall(other.name)) props::removeAfter(other, removeDelay);
}
