/*
 * Scores entering names that begin with scoreText and, if canDestroy is set, schedules their
 * removal.
 */
#include "props/validTrigger.h"

#include "props/pointRules.h"
#include "props/sceneRefs.h"

void validTrigger::describe(qe::Describer& d) {
    d.field("scoreText", &validTrigger::scoreText);
    d.field("canDestroy", &validTrigger::canDestroy);
    d.field("playSound", &validTrigger::playSound);
}

void validTrigger::onTriggerEnter(qe::GameObject& other) {
    if (props::startsWith(other.name, scoreText)) props::addPoint(other.name);
    // Separate from the prefix test, so objects that do not score are cleared too.
    if (canDestroy) props::removeAfter(other, destroyTime);
}
