#pragma once
// The floor under a shelf: knocked-down props may score once each, and whatever lands here is
// cleared away after 5 s.
#include "props/floorVolume.h"

class bottomTrigger : public floorVolume {
public:
    bottomTrigger() : floorVolume(5.0f) {}
    static void describe(qe::Describer& d) { describeFloor(d); }
};
