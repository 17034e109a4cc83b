#pragma once
// A basket that closes itself half a second after a point by showing its cover; a cover opener of
// the scene hides it again every few points.
#include "platform/core/ObjRef.h"
#include "props/basketCoverVolume.h"

class basketTriggerCoverOne : public basketCoverVolume {
public:
    qe::ObjRef cover;

    static void describe(qe::Describer& d);
    void coverManager() override;
};
