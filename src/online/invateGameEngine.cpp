#include "online/invateGameEngine.h"

#include "online/OnlineText.h"
#include "online/popupEngine.h"
#include "platform/ui/UiRefs.h"

void invateGameEngine::describe(qe::Describer& d) {
    d.field("panelWsLoading", &invateGameEngine::panelWsLoading);
    d.field("panelInvate", &invateGameEngine::panelInvate);
    d.field("invateField", &invateGameEngine::invateField);
    d.field("invateTitle", &invateGameEngine::invateTitle);
    d.field("invateButtonTitle", &invateGameEngine::invateButtonTitle);
    d.action("actionInvatePanel", &invateGameEngine::actionInvatePanel);
    d.action("actionInvate", &invateGameEngine::actionInvate);
    d.action("actionClose", &invateGameEngine::actionClose);
    d.action("keyboardClose", &invateGameEngine::keyboardClose);
}

void invateGameEngine::start() {
    ws.panelWsLoading = panelWsLoading;
    qe::show(panelInvate, false);
    if (qe::TextInput* in = qe::inputOf(invateField)) {
        in->placeholder = online::text("username");
        in->characterLimit = nameLimit;
    }
    qe::setText(invateTitle, online::text("multinewgame4"));
    qe::setText(invateButtonTitle, online::text("invite"));
}

void invateGameEngine::actionInvatePanel(bool isOpen) {
    online::click();
    qe::show(panelInvate, isOpen);
    qe::TextInput* in = qe::inputOf(invateField);
    if (!in) return;
    if (isOpen) {
        in->setText("");
        in->focused = true;
        keyboard = true;
    } else {
        keyboardClose();
    }
}

void invateGameEngine::actionInvate() {
    qe::TextInput* in = qe::inputOf(invateField);
    std::string name = in ? in->text : std::string();
    startRoutine(ws.send(
        "wsGameInvite", name, {{"username", name}}, [this](const std::string& body) { onReply(body); },
        [this] { actionInvate(); }));
}

void invateGameEngine::onReply(const std::string& body) {
    BaseSuccessModel reply;
    if (!ws.accept(body, reply, [this] { actionInvate(); })) return;
    actionClose();
    popupEngine::invatedMessage(nullptr);
}

void invateGameEngine::actionClose() {
    if (qe::TextInput* in = qe::inputOf(invateField)) in->setText("");
    qe::show(panelInvate, false);
    keyboardClose();
}

void invateGameEngine::keyboardClose() {
    if (qe::TextInput* in = qe::inputOf(invateField)) in->focused = false;
    keyboard = false;
}
