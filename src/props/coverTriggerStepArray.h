#pragma once
// Reopens several covered baskets together: all covers are hidden when the scene starts, and then
// every step - 1 points after the first `step` (with step 3: at the start, then 3, 5, 7, ...).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <vector>

class coverTriggerStepArray : public qe::Behaviour {
public:
    std::vector<qe::ObjRef> covers;
    int step = 0; // lowered by one when the scene starts

    int realoadScore = 0;

    static void describe(qe::Describer& d);
    void start() override;
    void update() override;
    void openCover();
};
