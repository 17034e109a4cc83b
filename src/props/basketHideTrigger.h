#pragma once
// A basket that takes ten points; from the eleventh on its basket object goes 3 s after each point.
// What enters is cleared after 3 s.
#include "props/basketHideVolume.h"

class basketHideTrigger : public basketHideVolume {
public:
    basketHideTrigger() : basketHideVolume(3.0f, 3.0f, "basketObj", 10) {}
    static void describe(qe::Describer& d) { describeHide(d, "basketObj"); }
};
