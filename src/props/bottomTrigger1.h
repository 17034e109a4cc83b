#pragma once
// The floor under a shelf, cleared quickly: as bottomTrigger, but what lands here goes after 1 s.
#include "props/floorVolume.h"

class bottomTrigger1 : public floorVolume {
public:
    bottomTrigger1() : floorVolume(1.0f) {}
    static void describe(qe::Describer& d) { describeFloor(d); }
};
