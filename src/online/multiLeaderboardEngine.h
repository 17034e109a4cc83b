#pragma once
// The cup leaderboard screen's controller: its back button and loading overlay; the boards are
// WSLeaderboard's.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class multiLeaderboardEngine : public qe::Behaviour {
public:
    qe::ObjRef panelLoading;
    bool paused = false; // the screen is being left

    static void describe(qe::Describer& d);
    void start() override;
    bool onBack() override;
    void onSceneLoadFailed() override;

    void actionBack();
};
