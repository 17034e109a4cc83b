#include "props/bottomTriggerStep.h"

void bottomTriggerStep::describe(qe::Describer& d) {
    describeStep(d);
    d.field("destroyTime", &bottomTriggerStep::destroyTime);
}

void bottomTriggerStep::start() {
    // Copied here because the constructor passes only the default; a destroyTime changed after the
    // start has no effect on removal.
    removeDelay = destroyTime; // as the scene set it
    floorStepVolume::start();
}
