#pragma once
// A rest-scoring volume that wears out: each new resting name counts towards `scored`, and once
// it passes maxScored the object `obj` goes 2 s later. A point taken back on leaving does not lower
// `scored`, so the count is of names that ever rested here.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"
#include "scene/Sound.h"

#include <string>

class stay2ValidTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 2.0f;
    static constexpr float objRemoveDelay = 2.0f;

    qe::ObjRef obj;
    int maxScored = 0;
    Sound soundValid = Sound::none; // scenes may set it; a point always plays the valid sound
    Sound soundInValid = Sound::none;
    bool needDestroy = true;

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
    int scored = 0;
};
