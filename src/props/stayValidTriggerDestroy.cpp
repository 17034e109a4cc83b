/*
 * Scores resting objects by name and schedules each for removal in the same step. Callbacks and
 * scene actions meet in addScore and removeScore, which pass myList to the shared rest rules. The
 * list is emptied at start, so names can score afresh.
 */
#include "props/stayValidTriggerDestroy.h"

#include "props/pointRules.h"
#include "props/restRule.h"
#include "props/sceneRefs.h"

void stayValidTriggerDestroy::describe(qe::Describer& d) {
    d.field("soundValid", &stayValidTriggerDestroy::soundValid);
    d.field("soundInValid", &stayValidTriggerDestroy::soundInValid);
    d.action("addScore", &stayValidTriggerDestroy::addScore);
    d.action("removeScore", &stayValidTriggerDestroy::removeScore);
    d.action("callSoundValid", &stayValidTriggerDestroy::callSoundValid);
    d.action("callSoundInValid", &stayValidTriggerDestroy::callSoundInValid);
}

void stayValidTriggerDestroy::start() {
    myList.clear();
}

void stayValidTriggerDestroy::onTriggerStay(qe::GameObject& other) {
    // Guards both steps below; without it an object merely passing through would score and be
    // cleared.
    if (!props::isAtRest(other)) return;
    addScore(other.name);
    // Runs on each resting step, whether or not the name was new; the earliest time stands.
    props::removeAfter(other, removeDelay);
}

void stayValidTriggerDestroy::onTriggerExit(qe::GameObject& other) {
    // Leaving is reported for moving objects as well, since rest is not asked about here.
    removeScore(other.name);
}

void stayValidTriggerDestroy::addScore(const std::string& name) {
    props::addRestPoint(myList, name);
}

void stayValidTriggerDestroy::removeScore(const std::string& name) {
    props::takeBackRestPoint(myList, name, soundInValid);
}

void stayValidTriggerDestroy::callSoundValid() {
    props::playValid();
}

void stayValidTriggerDestroy::callSoundInValid() {
    props::play(soundInValid);
}
