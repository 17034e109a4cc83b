#pragma once
// A prop that turns slowly about its own x axis, a degree per second the negative way. The limits
// worked out at start (the x part of the starting rotation -+ margin) are kept for scenes that
// read them; the turning itself does not stop at them.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/loader/Describe.h"

class objTurnWithParameters : public qe::Behaviour {
public:
    float margin = 3.0f;

    // Set at start.
    qe::Quat firstPosition;
    float minX = 0;
    float maxX = 0;
    int moveSide = -1; // degrees per second

    static void describe(qe::Describer& d);
    void start() override;
    void update() override;
};
