/*
 * Gives points through three trigger callbacks that share one name list, with scoreOn choosing
 * which of them act. Entry mode works in onTriggerEnter alone, while rest mode scores in
 * onTriggerStay and takes back in onTriggerExit. Scene actions join the rest path at scoreResting
 * and takeBackResting, so they meet the same list.
 */
#include "props/scoringVolume.h"

#include "platform/core/GameObject.h"
#include "props/pointRules.h"
#include "props/restRule.h"
#include "props/sceneRefs.h"

void scoringVolume::start() {
    scoredName.clear();
}

void scoringVolume::onTriggerEnter(qe::GameObject& other) {
    if (scoreOn != ScoreOn::entry) return;
    // A name that has scored skips both refused() and the point, yet still reaches the removal
    // below.
    if (!isAgain(other.name)) {
        if (!mayScore(other.name))
            refused();
        else if (props::scoreNewName(scoredName, other.name))
            afterPoint(&other);
    }
    props::removeAfter(other, removeDelay); // an earlier removal set by afterPoint wins
}

void scoringVolume::onTriggerStay(qe::GameObject& other) {
    if (scoreOn != ScoreOn::rest || !props::isAtRest(other)) return;
    scoreResting(other.name, &other);
    // Asked again on each resting step; the earliest time is kept, so the repeats do not postpone
    // the removal.
    if (clearsResting()) props::removeAfter(other, removeDelay);
}

void scoringVolume::onTriggerExit(qe::GameObject& other) {
    if (scoreOn == ScoreOn::rest) takeBackResting(other.name);
}

void scoringVolume::scoreResting(const std::string& name, qe::GameObject* other) {
    if (props::addRestPoint(scoredName, name)) afterPoint(other);
}

void scoringVolume::takeBackResting(const std::string& name) {
    if (props::takeBackRestPoint(scoredName, name, takeBackSound())) takenBack();
}
