#pragma once
// One of two paired baskets: a point here closes this basket and opens the other half a second
// later, so the player has to alternate. A basket is open while its up object shows and its lid
// (the down object) is hidden; each trigger names the other basket's objects as coverOther1*.
#include "platform/core/ObjRef.h"
#include "props/basketCoverVolume.h"

class basketTriggerCover : public basketCoverVolume {
public:
    qe::ObjRef coverMineUp;
    qe::ObjRef coverMineDown;
    qe::ObjRef coverOther1Up;
    qe::ObjRef coverOther1Down;

    static void describe(qe::Describer& d);
    void start() override;
    void coverManager() override;
    void coverMineManager();  // closes this basket
    void coverOtherManager(); // opens the paired one
};
