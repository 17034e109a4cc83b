#pragma once
// The event-game picker: five fixed entries ("multieventgame1" to "multieventgame5") paged without
// wrapping; its play asks the service to open a game of the entry's event ("wsEventGame"). The entry
// on show outlives scene loads.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class eventGameEngine : public qe::Behaviour {
public:
    static constexpr int entries = 5;

    qe::ObjRef panelEventGame, panelWsLoading, textPage, textName, btnLeft, btnRight, textInfo, eventType1,
        eventType2, eventLeft;
    bool paused = false;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    static int& current();
    static std::string entryKey(int entry);

    void navigation(int step);
    void actionEventGamePanel(bool open);
    void actionStartGame() {}
    void actionEventGame();
    void actionMyGames();
    void wsUpdate() { actionEventGame(); }
    void updateApp();

private:
    void onReply(const std::string& body);
};
