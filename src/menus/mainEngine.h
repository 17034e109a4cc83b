#pragma once
// The main menu (scene 1): the bucks total, the sound switch, the rate prompt and the ways into the
// game: a competition, practice, the shop, the multiplayer section, the games-service leaderboard
// and the store. It is rebuilt from the stored settings every time its scene loads; only
// lastPractice and the run manager's flags carry over.
//
// The practice and shop panels are shown over the menu. The back button closes the top-most open
// panel (the rate prompt, the language panel, the shop, practice, the quit dialog) and does nothing
// while the loading panel is up. With no panel open it asks whether to quit; yes ends the program.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "session/GameSession.h"

#include <string>

class mainEngine : public qe::Behaviour {
public:
    qe::ObjRef panelMenu;
    qe::ObjRef panelLoading;
    qe::ObjRef panelRate;     // the rate prompt
    qe::ObjRef panelPractice; // the practice screen, shown over the menu
    qe::ObjRef panelShop;     // the shop, shown over the menu
    qe::ObjRef textVersion;
    qe::ObjRef textBucks;
    qe::ObjRef btnSoundOn;  // shown while the sound is on; pressing it turns the sound off
    qe::ObjRef btnSoundOff; // shown while the sound is off; pressing it turns the sound on
    qe::ObjRef panelQuit;   // asks whether to quit the game

    // The practice panel was open when the menu was last left, so it opens again on return.
    static bool& lastPractice() { return GameSession::current().lastPractice; }

    static void describe(qe::Describer& d);
    void start() override;
    bool onBack() override;
    void onSceneLoadFailed() override;

    void actionStartGame();
    void actionSoundOn();  // turns the sound off
    void actionSoundOff(); // turns the sound on
    void actionYESRate();
    void actionNoRate();
    void actionRate(bool direct);
    void actionRateManual();
    void actionLeaderboard();
    void actionMoreGames();
    void actionPracticeMode(bool isOpen);
    void actionShopPanel(bool isOpen);
    void actionGoMultiHome();
    void actionQuitYes();
    void actionQuitNo();

    // "#,##0" with '.' between the groups: 1234567 is "1.234.567".
    static std::string formatBucks(long long amount);
    // Puts a formatted amount on a label, taking its font down when a large amount would run past
    // the label's box. The labels use the bold face, whose digits are all 0.70 em wide and whose
    // dots and minus sign are narrower, so the width of an amount is known without drawing it.
    static void showAmount(const qe::ObjRef& label, long long amount);

private:
    bool paused = false; // the loading panel is up; the start button is blocked

    void loadingPanel();
    void clickSound();
    void showRatePromptIfDue();
    void showBucks();
};
