#pragma once
// The floors under a shelf that is rebuilt every few points: props score once each as on any
// floor, and every `step` points (the step rule) the list is emptied, so the rebuilt props, which
// reuse their names, can score again.
#include "props/floorVolume.h"

class floorStepVolume : public floorVolume {
public:
    int step = 0;

    void start() override;
    void update() override;
    void reloadArray() { scoredName.clear(); }

protected:
    explicit floorStepVolume(float removeDelay) : floorVolume(removeDelay) {}

    static void describeStep(qe::Describer& d);

private:
    int realoadScore = -1;
};
