#pragma once
// The floor under a shelf that is rebuilt every `step` points; what lands here goes after
// destroyTime.
#include "props/floorStepVolume.h"

class bottomTriggerStep : public floorStepVolume {
public:
    static constexpr float defaultDestroyTime = 3.0f;

    float destroyTime = defaultDestroyTime;

    bottomTriggerStep() : floorStepVolume(defaultDestroyTime) {}
    static void describe(qe::Describer& d);
    void start() override;
};
