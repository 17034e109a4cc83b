#pragma once
// A table top that clears thrown balls 2 s after they land on it; nothing scores here.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"

class tableDestroyTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 2.0f;

    static void describe(qe::Describer&) {}
    void onTriggerEnter(qe::GameObject& other) override;
};
