#pragma once
// The reloader of a row of props: one copy at each of its points, in order, 0.1 s apart. The number
// of points is also its step, so a shelf of six cans comes back every six points.
#include "props/reloadBase.h"

#include <vector>

class reloadEngine : public reloadBase {
public:
    std::vector<qe::Vec3> positions; // world points

    static void describe(qe::Describer& d);
    void addObject(float x, float y, float z);

protected:
    int stepSize() const override { return static_cast<int>(positions.size()); }
    qe::Routine reloadAddObject() override;
};
