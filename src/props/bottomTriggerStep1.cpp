/*
 * Combines a scoring floor with a shelf that reloads by score. Entries go through the floor rule
 * and are then scheduled for removal, while update() separately watches the step threshold and
 * calls reloadArray() when it is due.
 */
#include "props/bottomTriggerStep1.h"

#include "props/floorRule.h"
#include "props/sceneRefs.h"
#include "props/stepRule.h"

void bottomTriggerStep1::describe(qe::Describer& d) {
    d.field("scoreText", &bottomTriggerStep1::scoreText);
    d.field("playSound", &bottomTriggerStep1::playSound);
    d.field("canScore", &bottomTriggerStep1::canScore);
    d.field("step", &bottomTriggerStep1::step);
    d.action("reloadArray", &bottomTriggerStep1::reloadArray);
}

void bottomTriggerStep1::start() {
    realoadScore = props::firstStepScore(step);
    // Runs once straight away, so the first load does not wait for a step to be reached.
    reloadArray();
}

void bottomTriggerStep1::update() {
    // Polled here rather than on entry, so a reload does not depend on something landing on this
    // floor.
    if (props::stepDue(realoadScore, step)) reloadArray();
}

void bottomTriggerStep1::onTriggerEnter(qe::GameObject& other) {
    props::scoreOnFloor(scoredName, other.name, scoreText, canScore, playSound);
    props::removeAfter(other, removeDelay);
}
