#pragma once
// A basket for a single object: the first thing that enters scores, and it and the basket go 1 s
// later. Whatever enters after that is ignored and left alone.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/loader/Describe.h"

class oneBasketHideTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 1.0f;

    qe::ObjRef basket;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerEnter(qe::GameObject& other) override;

    void callSound();

private:
    bool isScored = false;
};
