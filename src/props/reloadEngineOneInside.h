#pragma once
// One prop made inside another object (a moving basket, a cart), so it moves along with it. The
// copy becomes a child of `inside` where it stands, then goes to `position` in world coordinates.
#include "props/reloadEngineSingle.h"

class reloadEngineOneInside : public reloadEngineSingle {
public:
    qe::ObjRef inside;

    static void describe(qe::Describer& d);
    void addObject(float x, float y, float z) override;
};
