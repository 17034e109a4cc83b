#pragma once
// The winner screen (scene 2), after the tenth won game of a competition. It reports the win,
// plays the winner's fanfare and lets the rate prompt come again on the next main menu. The back
// button goes home, as the home button does.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class winnnerEngine : public qe::Behaviour {
public:
    qe::ObjRef panelLoading;

    static void describe(qe::Describer& d);
    void start() override;
    bool onBack() override;
    void onSceneLoadFailed() override;

    void actionRate();
    void actionPlayAgainNewGame();
    void actionGoHome();

private:
    bool leaving = false; // a route was taken; the scene goes at the end of this frame

    void loadingPanel();
};
