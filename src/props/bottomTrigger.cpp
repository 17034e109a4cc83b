/*
 * Hands each entering object to the shared floor rule together with this floor's name list and
 * scene settings, then schedules its removal.
 */
#include "props/bottomTrigger.h"

#include "props/floorRule.h"
#include "props/sceneRefs.h"

void bottomTrigger::describe(qe::Describer& d) {
    d.field("scoreText", &bottomTrigger::scoreText);
    d.field("playSound", &bottomTrigger::playSound);
    d.field("canScore", &bottomTrigger::canScore);
}

void bottomTrigger::start() {
    // Clearing the list lets a prop with an earlier name score again after a restart.
    scoredName.clear();
}

void bottomTrigger::onTriggerEnter(qe::GameObject& other) {
    props::scoreOnFloor(scoredName, other.name, scoreText, canScore, playSound);
    props::removeAfter(other, removeDelay); // matching or not
}
