#pragma once
// A volume that scores what comes to rest inside it, once per name, and takes the point back with
// soundInValid if the object leaves. With needDestroy the resting object is cleared 2 s later,
// keeping its point.
#include "props/restVolume.h"

class stayValidTrigger : public restVolume {
public:
    static void describe(qe::Describer& d) { describeRest(d); }
};
