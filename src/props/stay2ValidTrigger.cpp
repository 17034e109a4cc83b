#include "props/stay2ValidTrigger.h"

#include "props/pointRules.h"
#include "props/restRule.h"
#include "props/sceneRefs.h"

void stay2ValidTrigger::describe(qe::Describer& d) {
    d.field("obj", &stay2ValidTrigger::obj);
    d.field("maxScored", &stay2ValidTrigger::maxScored);
    d.field("soundValid", &stay2ValidTrigger::soundValid);
    d.field("soundInValid", &stay2ValidTrigger::soundInValid);
    d.field("needDestroy", &stay2ValidTrigger::needDestroy);
    d.action("addScore", &stay2ValidTrigger::addScore);
    d.action("removeScore", &stay2ValidTrigger::removeScore);
    d.action("callSoundValid", &stay2ValidTrigger::callSoundValid);
    d.action("callSoundInValid", &stay2ValidTrigger::callSoundInValid);
}

void stay2ValidTrigger::start() {
    myList.clear();
    scored = 0;
}

void stay2ValidTrigger::onTriggerStay(qe::GameObject& other) {
    if (!props::isAtRest(other)) return;
    addScore(other.name);
    if (needDestroy) props::removeAfter(other, removeDelay);
}

void stay2ValidTrigger::onTriggerExit(qe::GameObject& other) {
    removeScore(other.name);
}

void stay2ValidTrigger::addScore(const std::string& name) {
    if (!props::addRestPoint(myList, name)) return;
    if (++scored > maxScored) props::removeAfter(obj, objRemoveDelay, *this, "obj");
}

void stay2ValidTrigger::removeScore(const std::string& name) {
    props::takeBackRestPoint(myList, name, soundInValid);
}

void stay2ValidTrigger::callSoundValid() {
    props::playValid();
}

void stay2ValidTrigger::callSoundInValid() {
    props::play(soundInValid);
}
