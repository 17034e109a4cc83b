#pragma once
// The background music player. It survives scene loads; the clip, its looping and its volume are
// settings of the audio source on its object. It starts the music when it wakes, which in the splash
// is when the splash activates its object.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "session/GameSession.h"

class bgSound : public qe::Behaviour {
public:
    static bgSound* Instance() { return instance(); }
    static bgSound*& instance() { return GameSession::current().singletons.music; }

    static void describe(qe::Describer&) {}

    void awake() override;
    void onDestroy() override;

private:
    void startMusic();
};
