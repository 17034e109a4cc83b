#pragma once
// The event result's play-again button: asks the service for another game of the run's event
// ("wsEventNewGame") and starts a new run of the same cup; a refusal hides the button.
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>

class WSEventNewGameEnd : public qe::Behaviour {
public:
    qe::ObjRef panelLoading, panelWsLoading, btnPlayAgain;
    bool paused = false;
    WSRequester ws;

    static void describe(qe::Describer& d);
    void start() override;

    void openNewGame();
    void wsUpdate();

private:
    void onReply(const std::string& body);
};
