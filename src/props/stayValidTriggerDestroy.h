#pragma once
// As stayValidTrigger, but a resting object is always cleared 2 s later: there is no switch.
#include "platform/core/Behaviour.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"
#include "scene/Sound.h"

#include <string>

class stayValidTriggerDestroy : public qe::Behaviour {
public:
    static constexpr float removeDelay = 2.0f;

    Sound soundValid = Sound::none; // scenes may set it; a point always plays the valid sound
    Sound soundInValid = Sound::none;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerStay(qe::GameObject& other) override;
    void onTriggerExit(qe::GameObject& other) override;

    void addScore(const std::string& name);
    void removeScore(const std::string& name);
    void callSoundValid();
    void callSoundInValid();

private:
    props::nameList myList;
};
