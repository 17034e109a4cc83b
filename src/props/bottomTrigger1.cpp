/*
 * Lets the shared floor rule judge each entering object, using the names this floor has already
 * scored, and schedules the object's removal whatever the outcome.
 */
#include "props/bottomTrigger1.h"

#include "props/floorRule.h"
#include "props/sceneRefs.h"

void bottomTrigger1::describe(qe::Describer& d) {
    d.field("scoreText", &bottomTrigger1::scoreText);
    d.field("playSound", &bottomTrigger1::playSound);
    d.field("canScore", &bottomTrigger1::canScore);
}

void bottomTrigger1::start() {
    scoredName.clear();
}

// The name is judged on entry, before the removal delay begins, so the delay has no effect on
// scoring.
void bottomTrigger1::onTriggerEnter(qe::GameObject& other) {
    props::scoreOnFloor(scoredName, other.name, scoreText, canScore, playSound);
    props::removeAfter(other, removeDelay); // matching or not
}
