/*
 * Sends the player's choice of flag and applies it locally only after the service has accepted it.
 * setFlag keeps the choice in userFlag, wsUpdate sends it, and onReply writes it to the stored
 * events, changes the background and closes the panel. Since the choice stays in the field, a
 * retry needs no new press.
 */
#include "online/WSEventSetUserFlag.h"

#include "online/EventUi.h"
#include "online/OnlineText.h"
#include "online/WSEvent.h"
#include "platform/log/Log.h"
#include "platform/ui/UiRefs.h"

void WSEventSetUserFlag::describe(qe::Describer& d) {
    d.field("panelFlag", &WSEventSetUserFlag::panelFlag);
    d.field("panelWsLoading", &WSEventSetUserFlag::panelWsLoading);
    d.field("bgImage", &WSEventSetUserFlag::bgImage);
    d.field("bgSprite", &WSEventSetUserFlag::bgSprite);
    d.action("setFlag", &WSEventSetUserFlag::setFlag);
    d.action("actionClosePanel", &WSEventSetUserFlag::actionClosePanel);
    d.action("wsUpdate", &WSEventSetUserFlag::wsUpdate);
}

void WSEventSetUserFlag::start() {
    ws.panelWsLoading = panelWsLoading;
    qe::show(panelFlag, false);
}

void WSEventSetUserFlag::setFlag(int flag) {
    userFlag = flag;
    wsUpdate();
}

void WSEventSetUserFlag::wsUpdate() {
    std::string flag = std::to_string(userFlag);
    startRoutine(ws.send(
        "wsEventSetUserFlag", flag, {{"flag", flag}}, [this](const std::string& body) { onReply(body); },
        [this] { wsUpdate(); }, false, [] { qe::logLine("SS! network error"); }));
}

void WSEventSetUserFlag::onReply(const std::string& body) {
    // A refusal is shown in the popup like the other event requests; the panel stays open for
    // another choice.
    BaseSuccessModel reply;
    if (!ws.accept(body, reply, [this] { wsUpdate(); })) return;
    WSEvent::setEventFlag(userFlag);
    setUI(userFlag);
    actionClosePanel();
}

void WSEventSetUserFlag::setUI(int flag) {
    // The size is cast to int so that the comparison is signed. With three backgrounds, flags 0 to
    // 2 set a picture, while -1 or 3 leaves the present one.
    if (flag >= 0 && flag < static_cast<int>(bgSprite.size()))
        qe::setPicture(bgImage, eventui::pick(bgSprite, flag));
}

void WSEventSetUserFlag::actionClosePanel() {
    online::click();
    qe::show(panelFlag, false);
}
