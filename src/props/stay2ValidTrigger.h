#pragma once
// A rest-scoring volume that wears out: each new resting name counts towards `scored`, and once
// it passes maxScored the object `obj` goes 2 s later. A point taken back on leaving does not lower
// `scored`, so the count is of names that ever rested here.
#include "platform/core/ObjRef.h"
#include "props/restVolume.h"

class stay2ValidTrigger : public restVolume {
public:
    static constexpr float objRemoveDelay = 2.0f;

    qe::ObjRef obj;
    int maxScored = 0;

    static void describe(qe::Describer& d);
    void start() override;

protected:
    void afterPoint(qe::GameObject* other) override;

private:
    int scored = 0;
};
