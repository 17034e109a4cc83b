/*
 * Supplies the sound as the base effect of a point, so an override of afterPoint() that skips this
 * one scores silently.
 */
#include "props/basketVolume.h"

#include "props/pointRules.h"

void basketVolume::describeBasket(qe::Describer& d) {
    d.action("callSound", &basketVolume::callSound);
}

void basketVolume::callSound() {
    props::playValid();
}

void basketVolume::afterPoint(qe::GameObject*) {
    callSound();
}
