/*
 * Narrows the inherited scoring to permitted names and adds the sound after a point, by overriding
 * two hooks of scoringVolume.
 */
#include "props/floorVolume.h"

#include "props/pointRules.h"

void floorVolume::describeFloor(qe::Describer& d) {
    d.field("scoreText", &floorVolume::scoreText);
    d.field("playSound", &floorVolume::playSound);
    d.field("canScore", &floorVolume::canScore);
}

bool floorVolume::mayScore(const std::string& name) const {
    // The match is exact: with scoreText "can_", "can_3" passes and "Can_3" does not.
    return canScore && props::startsWith(name, scoreText);
}

void floorVolume::afterPoint(qe::GameObject*) {
    if (playSound) props::playValid();
}
