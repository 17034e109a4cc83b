/*
 * Clears resting objects; repeated stay steps keep the first removal time.
 */
#include "props/stayInvalidTrigger.h"

#include "props/restRule.h"
#include "props/sceneRefs.h"

void stayInvalidTrigger::onTriggerStay(qe::GameObject& other) {
    if (props::isAtRest(other)) props::removeAfter(other, removeDelay);
}
