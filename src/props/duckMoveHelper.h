#pragma once
// A duck that swims along x between two ends and turns round at each of them.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class duckMoveHelper : public qe::Behaviour {
public:
    static constexpr float reach = 0.1f; // the duck moves half of it per physics step

    float minX = 0;
    float maxX = 0;
    qe::ObjRef moveObject;
    int moveSide = -1;

    static void describe(qe::Describer& d);
    void fixedUpdate() override;
    void objMovementX();
};
