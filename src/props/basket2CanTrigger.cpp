/*
 * Extends the hiding basket so that the ball which overfills it is removed along with the basket.
 */
#include "props/basket2CanTrigger.h"

#include "platform/core/GameObject.h"
#include "props/sceneRefs.h"

void basket2CanTrigger::describe(qe::Describer& d) {
    describeHide(d, "basket");
    d.field("maxScored", &basket2CanTrigger::maxScored);
}

void basket2CanTrigger::afterPoint(qe::GameObject* other) {
    // The base counts this point first, so full() already includes it: with maxScored 0 the very
    // first point passes, as 1 > 0.
    basketHideVolume::afterPoint(other);
    if (full() && other) props::removeAfter(*other, fullRemoveDelay);
}
