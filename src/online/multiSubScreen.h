#pragma once
// What the online screens under the multiplayer home share (My games, the cup leaderboards): a
// back button and the back key that lead home under the loading overlay, a popup the back key
// closes first, and an overlay lifted again when the way home cannot load. A base of its own,
// never a scene class; each screen's class declares these fields through describeSubScreen.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class multiSubScreen : public qe::Behaviour {
public:
    qe::ObjRef panelLoading;
    bool paused = false; // the screen is being left

    void start() override;
    bool onBack() override;
    void onSceneLoadFailed() override;

    void actionBack();

protected:
    static void describeSubScreen(qe::Describer& d);
};
