#pragma once
// The My games screen's controller: its back button, loading overlay and ads; the lists are
// WSMyGames'.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class multiMyGamesEngine : public qe::Behaviour {
public:
    qe::ObjRef panelLoading;
    bool paused = false; // the screen is being left

    static void describe(qe::Describer& d);
    void start() override;
    bool onBack() override;
    void onSceneLoadFailed() override;

    void actionBack();
};
