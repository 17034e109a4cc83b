#include "props/bottomTriggerForJustBallPractice.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"
#include "run/utilityEngine.h"

void bottomTriggerForJustBallPractice::describe(qe::Describer& d) {
    d.field("objPrefix", &bottomTriggerForJustBallPractice::objPrefix);
}

void bottomTriggerForJustBallPractice::start() {
    destroyTime = utilityEngine::enjoyMode() ? practiceDelay : competitionDelay;
}

void bottomTriggerForJustBallPractice::onTriggerEnter(qe::GameObject& other) {
    if (props::startsWith(other.name, objPrefix)) props::removeAfter(other, destroyTime);
}
