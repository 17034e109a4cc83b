/*
 * Shows one message box at a time and runs the action tied to its centre button. awake registers
 * the object in the session, start looks up the widgets by name, and the static calls reach the
 * live instance through current, doing nothing to the box when there is none. The message helpers
 * all end in showPopup, which overwrites both the texts and the pending action.
 */
#include "online/popupEngine.h"

#include "online/OnlineText.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiRefs.h"
#include "session/GameSession.h"

namespace {

ErrorModel message(std::string title, std::string body, std::string button) {
    ErrorModel e;
    e.title = std::move(title);
    e.message = std::move(body);
    e.btnText = std::move(button);
    return e;
}

} // namespace

void popupEngine::describe(qe::Describer& d) {
    d.action("actionYes", &popupEngine::actionYes);
    d.action("actionClose", &popupEngine::actionClose);
}

void popupEngine::awake() {
    GameSession::current().online.popup = gameObject;
}

void popupEngine::start() {
    qe::Runtime& rt = runtime();
    panelPopup = rt.find("PanelPopup");
    bottomLayer = rt.find("BottomLayer");
    buttonPopupCenter = rt.find("ButtonPopupCenter");
    textPopupTitle = rt.find("TextPopupTitle");
    textPopupText = rt.find("TextPopupText");
    textButtonPopupCenter = rt.find("TextButtonPopupCenter");
    buttonClose = rt.find("ButtonClosePopup");
    qe::show(bottomLayer, false);
    qe::show(panelPopup, false);
}

void popupEngine::onDestroy() {
    qe::ObjRef& mine = GameSession::current().online.popup;
    // Clears the session's reference only while it still names this object, so a popup that has
    // registered since keeps its place.
    if (mine.get() == gameObject) mine = nullptr;
}

popupEngine* popupEngine::current() {
    qe::GameObject* o = GameSession::current().online.popup.get();
    return o ? o->get<popupEngine>() : nullptr;
}

bool popupEngine::isOpen() {
    popupEngine* p = current();
    return p && p->open;
}

void popupEngine::showPopup(const ErrorModel& error, bool canClose, Action call) {
    popupEngine* p = current();
    // With no popup registered the message is dropped and the call with it, so a caller cannot
    // count on its action ever running.
    if (!p) return;
    qe::setText(p->textPopupTitle, error.title.value_or(""));
    qe::setText(p->textPopupText, error.message.value_or(""));
    // A missing or empty label hides the whole bottom layer, so the box then has no centre button
    // to press.
    bool button = error.btnText && !error.btnText->empty();
    qe::show(p->bottomLayer, button);
    if (button) qe::setText(p->textButtonPopupCenter, *error.btnText);
    qe::show(p->panelPopup, true);
    qe::show(p->buttonClose, canClose);
    p->open = true;
    p->centreAction = std::move(call); // an earlier popup's action no longer runs
}

void popupEngine::connectionError(Action call) {
    showPopup(message(online::text("error"), online::text("errorinternet"), online::text("tryagain")), false,
              std::move(call));
}

void popupEngine::invatedMessage(Action call) {
    showPopup(message(online::text("success"), online::text("sinvate"), online::text("ok")), true,
              std::move(call));
}

void popupEngine::friendMessage(Action call, const std::string& title, const std::string& body) {
    showPopup(message(title, body, online::text("ok")), true, std::move(call));
}

void popupEngine::newGameOpenedMessage(const std::string& body, Action call) {
    // The label is chosen before the call is moved into showPopup, as a moved-from function can no
    // longer tell whether it held an action.
    std::string button = online::text(call ? "mygames" : "ok");
    showPopup(message(online::text("success"), body, button), true, std::move(call));
}

void popupEngine::hidePopup() {
    online::click();
    popupEngine* p = current();
    if (!p) return;
    qe::show(p->panelPopup, false);
    p->open = false;
}

void popupEngine::actionYes() {
    // The action is taken out and the box hidden before it runs, because it may open another
    // popup: hiding afterwards would close that new box, and clearing afterwards would lose its
    // action.
    Action call = std::move(centreAction);
    centreAction = nullptr;
    hidePopup();
    if (call) call();
}

void popupEngine::actionClose() {
    centreAction = nullptr;
    hidePopup();
}
