#pragma once
// As bottomTriggerStep, with the removal fixed at 1 s instead of an editor-set time.
#include "props/floorStepVolume.h"

class bottomTriggerStep1 : public floorStepVolume {
public:
    bottomTriggerStep1() : floorStepVolume(1.0f) {}
    static void describe(qe::Describer& d) { describeStep(d); }
};
