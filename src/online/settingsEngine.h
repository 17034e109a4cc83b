#pragma once
// The one name change of the multiplayer home: a panel with a text input (at most 15 characters,
// typed on the desktop keyboard) whose text goes to "wsSettings" as typed; the service checks it.
#include "online/NameField.h"
#include "online/WSRequester.h"
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"

#include <string>

class settingsEngine : public qe::Behaviour {
public:
    static constexpr int nameLimit = 15;

    qe::ObjRef panelWsLoading, panelSettings, settingsField, settingsTitle, settingsButtonTitle,
        settingsNoticeUsername, textUsername, gPen;
    bool keyboard = false; // the keyboard is taking the typed text
    WSRequester ws;
    online::NameField name;

    static void describe(qe::Describer& d);
    void start() override;

    void actionSettingsPanel(bool isOpen);
    void actionSave();
    void actionClose();
    void keyboardClose();

private:
    void onReply(const std::string& body, const std::string& sent);
};
