#pragma once
// The volume over a ball table: clears thrown balls 2 s after they enter; nothing scores here.
// Kept apart from tableDestroyTrigger because scenes name each.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"

class ballTableDestroyTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 2.0f;

    static void describe(qe::Describer&) {}
    void onTriggerEnter(qe::GameObject& other) override;
};
