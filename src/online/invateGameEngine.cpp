/*
 * Takes a typed player name and sends it as a game invitation. The name field object handles the
 * panel, the text and the keyboard state, while this class passes its content to the requester. An
 * accepted reply closes the panel and then shows the confirmation; until then the panel is left as
 * it is.
 */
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
    name.panel = panelInvate;
    name.field = invateField;
    name.setUp(online::text("username"), nameLimit);
    qe::setText(invateTitle, online::text("multinewgame4"));
    qe::setText(invateButtonTitle, online::text("invite"));
}

void invateGameEngine::actionInvatePanel(bool isOpen) {
    online::click();
    name.open(isOpen);
    // A copy of the field's own flag, taken after open has settled it; the two closing methods
    // reset it to false.
    keyboard = name.keyboard;
}

void invateGameEngine::actionInvate() {
    // Read at each attempt, so a retry after a connection error sends whatever the field holds by
    // then. The same string is key material and "username", which keeps the key in step with the
    // form.
    std::string typed = name.typed();
    startRoutine(ws.send(
        "wsGameInvite", typed, {{"username", typed}}, [this](const std::string& body) { onReply(body); },
        [this] { actionInvate(); }));
}

void invateGameEngine::onReply(const std::string& body) {
    BaseSuccessModel reply;
    // No update action is passed, so an error "99" is shown here like other errors, with a close
    // button. The early return leaves the panel open and the typed name in place.
    if (!ws.accept(body, reply, [this] { actionInvate(); })) return;
    actionClose();
    popupEngine::invatedMessage(nullptr);
}

void invateGameEngine::actionClose() {
    name.close();
    keyboard = false;
}

void invateGameEngine::keyboardClose() {
    name.keyboardOff();
    keyboard = false;
}
