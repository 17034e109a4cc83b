#pragma once
// A prop that sounds from itself when something it knows hits it: the first of its name prefixes
// that the other object's name begins with plays the clip once on the prop's own audio source, so
// quick hits overlap. Names that match no prefix are silent; an empty prefix matches every name.
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class hitObjSound : public qe::Behaviour {
public:
    std::vector<std::string> items; // name prefixes, tried in order
    std::string soundToPlay;        // clip stem under content/sounds
    float volume = 1.0f;

    qe::AudioSource* source = nullptr; // this object's own, found at start

    static void describe(qe::Describer& d);
    void start() override;
    void onCollisionEnter(const qe::Collision& contact) override;
};
