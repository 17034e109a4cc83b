/*
 * Schedules removal by the beginning of the name alone: with objPrefix "BALL_", "BALL_3" goes
 * while "RED_BALL_3" stays.
 */
#include "props/bottomTriggerForJustBall.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void bottomTriggerForJustBall::describe(qe::Describer& d) {
    d.field("objPrefix", &bottomTriggerForJustBall::objPrefix);
}

void bottomTriggerForJustBall::onTriggerEnter(qe::GameObject& other) {
    if (props::startsWith(other.name, objPrefix)) props::removeAfter(other, removeDelay);
}
