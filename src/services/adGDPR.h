#pragma once
// Asks for the player's consent to ads once per program run, when the scene holding it starts: the
// consent information is refreshed, then the consent form is shown if one is still needed. Ads do
// not wait for it; an error only lets the flow run again at the next such scene start.
#include "services/ConsentService.h"

#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"
#include "session/GameSession.h"

class adGDPR : public qe::Behaviour {
public:
    static bool& needGDPR() { return GameSession::current().services.needGDPR; }
    // Where consent is asked; null: the local consent form of the live runtime.
    static ConsentService*& installedConsent() { return GameSession::current().services.installedConsent; }

    static void describe(qe::Describer&) {}
    void start() override;

    void startGDPR();

private:
    static ConsentService* consent();
};
