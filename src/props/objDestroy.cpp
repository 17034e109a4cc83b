/*
 * Passes the entering object straight to the shared removal helper with no delay.
 */
#include "props/objDestroy.h"

#include "props/sceneRefs.h"

void objDestroy::onTriggerEnter(qe::GameObject& other) {
    props::removeAfter(other, 0);
}
