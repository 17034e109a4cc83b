#pragma once
// The simplest scoring volume: every entry of a matching name is a point, with no list and no
// sound, so an object that goes in twice scores twice. Optionally clears what enters after 5 s.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>

class validTrigger : public qe::Behaviour {
public:
    std::string scoreText; // name prefix that scores; empty: every name
    bool canDestroy = false;
    bool playSound = false; // scenes may set it; this trigger stays silent all the same

    static void describe(qe::Describer& d);
    void onTriggerEnter(qe::GameObject& other) override;

private:
    float destroyTime = 5.0f;
};
