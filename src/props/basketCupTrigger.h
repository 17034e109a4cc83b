#pragma once
// A cup's scoring volume: as a basket, but a cup is small and the next throw comes soon, so what
// lands in it is cleared after 1 s.
#include "props/basketVolume.h"

class basketCupTrigger : public basketVolume {
public:
    basketCupTrigger() : basketVolume(1.0f) {}
    static void describe(qe::Describer& d) { describeBasket(d); }
};
