#include "props/bottomTriggerStep.h"

#include "props/floorRule.h"
#include "props/sceneRefs.h"
#include "props/stepRule.h"

void bottomTriggerStep::describe(qe::Describer& d) {
    d.field("scoreText", &bottomTriggerStep::scoreText);
    d.field("playSound", &bottomTriggerStep::playSound);
    d.field("canScore", &bottomTriggerStep::canScore);
    d.field("step", &bottomTriggerStep::step);
    d.field("destroyTime", &bottomTriggerStep::destroyTime);
    d.action("reloadArray", &bottomTriggerStep::reloadArray);
}

void bottomTriggerStep::start() {
    realoadScore = props::firstStepScore(step);
    reloadArray();
}

void bottomTriggerStep::update() {
    if (props::stepDue(realoadScore, step)) reloadArray();
}

void bottomTriggerStep::onTriggerEnter(qe::GameObject& other) {
    props::scoreOnFloor(scoredName, other.name, scoreText, canScore, playSound);
    props::removeAfter(other, destroyTime);
}
