#pragma once
// A holder for one ball at a time: the first ball in takes the point, and any ball that leaves
// while the point is held takes it back with the invalid sound. In a game without a competition
// target the holding ball is cleared whenever the score is a positive multiple of 4, keeping its
// point, so the holder is free for the next ball.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/loader/Describe.h"

class ballStayTrigger : public qe::Behaviour {
public:
    static constexpr int clearEvery = 4;

    static void describe(qe::Describer& d);
    void update() override;
    void onTriggerEnter(qe::GameObject& other) override;
    void onTriggerExit(qe::GameObject& other) override;

    void callSoundValid();
    void callSoundInValid();

private:
    bool isScored = false;
    qe::ObjRef lastObj;
};
