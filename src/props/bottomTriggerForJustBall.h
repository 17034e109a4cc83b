#pragma once
// Clears thrown objects that reach it (names beginning with objPrefix) 3 s after they enter;
// nothing scores here.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"

#include <string>

class bottomTriggerForJustBall : public qe::Behaviour {
public:
    static constexpr float removeDelay = 3.0f;

    std::string objPrefix = "BALL_";

    static void describe(qe::Describer& d);
    void onTriggerEnter(qe::GameObject& other) override;
};
