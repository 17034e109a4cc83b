#pragma once
// A place where nothing may lie: whatever comes to rest inside is cleared 1 s later, so a ball
// stuck on a ledge does not block the game. Nothing scores here.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

class stayInvalidTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 1.0f;

    static void describe(qe::Describer&) {}
    void onTriggerStay(qe::GameObject& other) override;
};
