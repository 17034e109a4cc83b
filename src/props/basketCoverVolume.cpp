/*
 * Adds a delayed close to the basket's point: the sound plays at once, while the wait runs in a
 * routine of its own and then calls the subclass's coverManager().
 */
#include "props/basketCoverVolume.h"

void basketCoverVolume::describeCover(qe::Describer& d) {
    describeBasket(d);
    d.action("coverManager", &basketCoverVolume::coverManager);
}

void basketCoverVolume::afterPoint(qe::GameObject* other) {
    basketVolume::afterPoint(other);
    startRoutine(closeLater());
}

qe::Routine basketCoverVolume::closeLater() {
    co_await qe::wait(closeDelay);
    coverManager();
}
