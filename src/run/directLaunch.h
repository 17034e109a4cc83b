#pragma once
// A game scene opened on its own (quindle --scene N or a scene file) has no run: the splash and the
// menu never built one. Then the scene is played as a practice game of itself, so every game can be
// tried and watched directly. In the normal flow a run exists already and this does nothing.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

class directLaunch : public qe::Behaviour {
public:
    int fallbackTarget = 10; // base target of a scene file that is not in the catalogue

    static void describe(qe::Describer& d);
    void awake() override;
};
