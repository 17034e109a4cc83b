#pragma once
// As stayValidTrigger, but a resting object is always cleared 2 s later: there is no switch.
#include "props/restVolume.h"

class stayValidTriggerDestroy : public restVolume {
public:
    static void describe(qe::Describer& d) { describeSounds(d); }
};
