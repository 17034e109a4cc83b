#pragma once
// A removal volume: whatever enters it is removed at the end of the frame, whatever its name.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

class objDestroy : public qe::Behaviour {
public:
    static void describe(qe::Describer&) {}
    void onTriggerEnter(qe::GameObject& other) override;
};
