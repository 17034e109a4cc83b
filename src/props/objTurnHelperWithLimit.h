#pragma once
// A board that rocks about its own z axis: it turns one way until the z part of its rotation (as a
// unit quaternion) has moved 0.3 from where it started, then the other way, first the negative way.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/loader/Describe.h"

class objTurnHelperWithLimit : public qe::Behaviour {
public:
    static constexpr float limit = 0.3f; // either side of the starting z component
    static constexpr float degreesPerSecond = 25.0f;

    // Set at start.
    qe::Quat firstPosition;
    float minZ = 0;
    float maxZ = 0;
    int moveSide = -1;

    static void describe(qe::Describer&) {}
    void start() override;
    void update() override;
};
