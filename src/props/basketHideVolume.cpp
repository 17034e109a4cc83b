/*
 * Keeps the running count behind full(): start() resets it, and each point plays the base sound,
 * raises the count and then tests it.
 */
#include "props/basketHideVolume.h"

#include "props/sceneRefs.h"

void basketHideVolume::describeHide(qe::Describer& d, const char* basketField) {
    d.field(basketField, &basketHideVolume::basket);
    describeBasket(d);
}

void basketHideVolume::start() {
    basketVolume::start();
    scored = 0;
}

void basketHideVolume::afterPoint(qe::GameObject* other) {
    basketVolume::afterPoint(other);
    // Must come before full(), or the basket would survive one point too many.
    ++scored;
    if (full()) props::removeAfter(basket, basketRemoveDelay, *this, basketField);
}
