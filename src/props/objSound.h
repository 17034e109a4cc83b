#pragma once
// A prop that sounds through the shared sound player when a thrown ball hits it; other objects
// hit it in silence.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"
#include "scene/Sound.h"

class objSound : public qe::Behaviour {
public:
    Sound enumSound = Sound::none;

    static void describe(qe::Describer& d);
    void onCollisionEnter(const qe::Collision& contact) override;
};
