#pragma once
// A wheel or board that keeps turning about its own z axis.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

class objTurnHelper : public qe::Behaviour {
public:
    static constexpr float degreesPerSecond = 50.0f;

    static void describe(qe::Describer&) {}
    void update() override;
};
