#pragma once
// A basket good for one point per object, that goes 2 s after any point: the scene's reloader
// brings the next one. What enters is cleared after 1 s.
#include "props/basketHideVolume.h"

class basketHideOneObj : public basketHideVolume {
public:
    basketHideOneObj() : basketHideVolume(1.0f, 2.0f, "basket", 0) {}
    static void describe(qe::Describer& d) { describeHide(d, "basket"); }
};
