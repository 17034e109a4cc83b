#pragma once
// One prop at its point, turned in its own frame by `rotate` (Euler angles in degrees).
#include "props/reloadEngineSingle.h"

class reloadEngineOneRotate : public reloadEngineSingle {
public:
    qe::Vec3 rotate;

    static void describe(qe::Describer& d);
    void addObject(float x, float y, float z) override;
};
