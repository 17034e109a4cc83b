#pragma once
// The invite panel of the multiplayer home: a name (at most 12 characters, typed on the desktop
// keyboard) goes to "wsGameInvite" as typed; the service checks it.
#include "online/NameField.h"
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>

class invateGameEngine : public qe::Behaviour {
public:
    static constexpr int nameLimit = 12;

    qe::ObjRef panelWsLoading, panelInvate, invateField, invateTitle, invateButtonTitle;
    bool keyboard = false;
    WSRequester ws;
    online::NameField name;

    static void describe(qe::Describer& d);
    void start() override;

    void actionInvatePanel(bool isOpen);
    void actionInvate();
    void actionClose();
    void keyboardClose();

private:
    void onReply(const std::string& body);
};
