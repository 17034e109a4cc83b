#pragma once
// The multiplayer home's controller: its buttons (My games, leaderboards, events, more games, back,
// sound, the rate prompt), the stats/cups panel switch that outlives scene loads, the loading
// overlay and the home's ads. The profile itself is WSMain's.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class multiMainEngine : public qe::Behaviour {
public:
    qe::ObjRef panelLoading, panelRate, textVersion, panelStats, btnStats, panelCups, btnCups, btnSoundOn,
        btnSoundOff;
    bool paused = false; // the screen is being left

    // The stats panel is on show (else the cups panel); kept for the life of the program.
    static bool& showStats();

    static void describe(qe::Describer& d);
    void start() override;
    bool onBack() override;
    void onSceneLoadFailed() override;

    void actionShowStats();
    void actionShowCups();
    void actionMyGames();
    void actionLeaderboard();
    void actionMyEvent();
    void actionMoreGames();
    void actionBack();
    void actionSoundOn();  // turns the sound off
    void actionSoundOff(); // turns the sound on
    void actionYESRate();
    void actionNoRate();
    void actionRate(bool direct);
    void actionRateManual();

private:
    void loading();
    void showPanels();
    void showRatePromptIfDue();
};
