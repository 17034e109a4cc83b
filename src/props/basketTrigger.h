#pragma once
// A basket's scoring volume: each object scores the first time it drops in, and everything that
// enters is cleared away 3 s later.
#include "props/basketVolume.h"

class basketTrigger : public basketVolume {
public:
    basketTrigger() : basketVolume(3.0f) {}
    static void describe(qe::Describer& d) { describeBasket(d); }
};
