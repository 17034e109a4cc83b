/*
 * Scores objects lying still in a volume and takes the point back when they leave. The stay and
 * exit callbacks go through addScore and removeScore, the same methods scenes can call by name, so
 * both routes work on myList. Starting again empties that list.
 */
#include "props/stayValidTrigger.h"

#include "props/pointRules.h"
#include "props/restRule.h"
#include "props/sceneRefs.h"

void stayValidTrigger::describe(qe::Describer& d) {
    d.field("soundValid", &stayValidTrigger::soundValid);
    d.field("soundInValid", &stayValidTrigger::soundInValid);
    d.field("needDestroy", &stayValidTrigger::needDestroy);
    d.action("addScore", &stayValidTrigger::addScore);
    d.action("removeScore", &stayValidTrigger::removeScore);
    d.action("callSoundValid", &stayValidTrigger::callSoundValid);
    d.action("callSoundInValid", &stayValidTrigger::callSoundInValid);
}

void stayValidTrigger::start() {
    myList.clear();
}

void stayValidTrigger::onTriggerStay(qe::GameObject& other) {
    // An object still moving neither scores nor gets a removal time.
    if (!props::isAtRest(other)) return;
    addScore(other.name);
    // Does not depend on a new point, so an object whose name has already scored is cleared too.
    if (needDestroy) props::removeAfter(other, removeDelay);
}

void stayValidTrigger::onTriggerExit(qe::GameObject& other) {
    // There is no rest check on leaving: each name is passed on together with the list of those
    // that scored.
    removeScore(other.name);
}

void stayValidTrigger::addScore(const std::string& name) {
    props::addRestPoint(myList, name);
}

void stayValidTrigger::removeScore(const std::string& name) {
    props::takeBackRestPoint(myList, name, soundInValid);
}

void stayValidTrigger::callSoundValid() {
    props::playValid();
}

void stayValidTrigger::callSoundInValid() {
    props::play(soundInValid);
}
