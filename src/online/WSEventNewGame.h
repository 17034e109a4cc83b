#pragma once
// The event card's play button: a team event without a team opens the flag panel; otherwise the
// service is asked to open a game of the event ("wsEventNewGame"). Events of types 13 and 15 then
// start their run at once (match id 0, ending on the event result); the others have opened a match
// that is played from My games. The service's "2" codes lead to a reload or to My games.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>

class WSEventNewGame : public qe::Behaviour {
public:
    qe::ObjRef panelLoading, panelWsLoading, panelFlag;
    bool paused = false;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    // Whether a game of this type starts its run at once rather than opening a match.
    static bool startsAtOnce(int gameType) { return gameType == 13 || gameType == 15; }

    void openNewGame();
    void actionMyGames();
    void reloadScreen();
    void updateApp();
    void wsUpdate();
    void actionEvent3Game();

private:
    void onReply(const std::string& body);
};
