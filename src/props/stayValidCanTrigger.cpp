#include "props/stayValidCanTrigger.h"

#include "props/pointRules.h"
#include "props/restRule.h"
#include "props/sceneRefs.h"
#include "run/utilityEngine.h"

void stayValidCanTrigger::describe(qe::Describer& d) {
    d.field("basket", &stayValidCanTrigger::basket);
    d.field("soundValid", &stayValidCanTrigger::soundValid);
    d.field("soundInValid", &stayValidCanTrigger::soundInValid);
    d.field("needDestroy", &stayValidCanTrigger::needDestroy);
    d.action("addScore", &stayValidCanTrigger::addScore);
    d.action("removeScore", &stayValidCanTrigger::removeScore);
    d.action("callSoundValid", &stayValidCanTrigger::callSoundValid);
    d.action("callSoundInValid", &stayValidCanTrigger::callSoundInValid);
}

void stayValidCanTrigger::start() {
    myList.clear();
    scored = 0;
    maxScored = utilityEngine::enjoyMode() ? practiceLimit : competitionLimit;
}

void stayValidCanTrigger::onTriggerStay(qe::GameObject& other) {
    if (!props::isAtRest(other)) return;
    addScore(other.name);
    if (needDestroy) props::removeAfter(other, removeDelay);
    if (scored > maxScored) props::removeAfter(basket, basketRemoveDelay, *this, "basket");
}

void stayValidCanTrigger::onTriggerExit(qe::GameObject& other) {
    removeScore(other.name);
}

void stayValidCanTrigger::addScore(const std::string& name) {
    if (props::addRestPoint(myList, name)) ++scored;
}

void stayValidCanTrigger::removeScore(const std::string& name) {
    if (props::takeBackRestPoint(myList, name, soundInValid)) --scored;
}

void stayValidCanTrigger::callSoundValid() {
    props::playValid();
}

void stayValidCanTrigger::callSoundInValid() {
    props::play(soundInValid);
}
