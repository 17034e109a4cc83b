#pragma once
// The reloaders of a single prop: one copy at `position`, every `step` points. The variants differ
// only in how the new copy is placed.
#include "props/reloadBase.h"

class reloadEngineSingle : public reloadBase {
public:
    qe::Vec3 position; // world point
    int step = 0;

    virtual void addObject(float x, float y, float z);

protected:
    static void describeSingle(qe::Describer& d);
    int stepSize() const override { return step; }
    qe::Routine reloadAddObject() override;
};
