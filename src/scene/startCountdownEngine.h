#pragma once
// The picture countdown in front of a multiplayer or event game (three, two, one, whistle). It
// pauses input while it plays and hides the play and pause buttons, since such games cannot be
// paused. In other games its panel is removed at once: the level ladder, or nothing, takes its place.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <vector>

class startCountdownEngine : public qe::Behaviour {
public:
    static constexpr float leadSeconds = 1.0f;    // panel up, nothing shown yet
    static constexpr float gapSeconds = 0.5f;     // between two pictures
    static constexpr float pictureSeconds = 1.0f; // each picture on screen
    static constexpr float tailSeconds = 0.5f;    // after the whistle, before the panel goes

    // Editor-set.
    qe::ObjRef panelCountdown;
    qe::ObjRef buttonPlay;
    qe::ObjRef buttonPause;
    std::vector<qe::ObjRef> images; // in showing order

    static void describe(qe::Describer& d);

    void start() override;

private:
    qe::Routine countdown();
    void hideImages();
};
