/*
 * Adds a counter to the rest volume, zeroed in start along with the base's name list and raised in
 * afterPoint.
 */
#include "props/stay2ValidTrigger.h"

#include "props/sceneRefs.h"

void stay2ValidTrigger::describe(qe::Describer& d) {
    d.field("obj", &stay2ValidTrigger::obj);
    d.field("maxScored", &stay2ValidTrigger::maxScored);
    describeRest(d);
}

void stay2ValidTrigger::start() {
    restVolume::start();
    scored = 0;
}

void stay2ValidTrigger::afterPoint(qe::GameObject*) {
    // Counted before comparing: with maxScored 2, the third new name gives 3 > 2 and starts the
    // removal.
    if (++scored > maxScored) props::removeAfter(obj, objRemoveDelay, *this, "obj");
}
