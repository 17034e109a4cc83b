#pragma once
// Reopens a basket that a cover trigger has closed after a point: the cover is hidden when the
// score reaches `step`, and from then on one point later than every further multiple of it (with
// step 2: at 2, 5, 7, 9, ...).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class coverTriggerStep : public qe::Behaviour {
public:
    qe::ObjRef cover;
    int step = 0;

    int realoadScore = 0;
    int additional = 0; // 1 from the second opening on

    static void describe(qe::Describer& d);
    void start() override;
    void update() override;
    void openCover();
};
