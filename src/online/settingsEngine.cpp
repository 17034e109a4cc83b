/*
 * Lets the player type a new user name, sends it and shows it once the reply is accepted. The name
 * field does the editing, and the keyboard flag here is brought into line with it whenever the
 * panel opens or closes or the typing ends. A reply that is not accepted leaves the panel and the
 * old name as they are.
 */
#include "online/settingsEngine.h"

#include "online/OnlineText.h"
#include "platform/ui/UiRefs.h"

void settingsEngine::describe(qe::Describer& d) {
    d.field("panelWsLoading", &settingsEngine::panelWsLoading);
    d.field("panelSettings", &settingsEngine::panelSettings);
    d.field("settingsField", &settingsEngine::settingsField);
    d.field("settingsTitle", &settingsEngine::settingsTitle);
    d.field("settingsButtonTitle", &settingsEngine::settingsButtonTitle);
    d.field("settingsNoticeUsername", &settingsEngine::settingsNoticeUsername);
    d.field("textUsername", &settingsEngine::textUsername);
    d.field("gPen", &settingsEngine::gPen);
    d.action("actionSettingsPanel", &settingsEngine::actionSettingsPanel);
    d.action("actionSave", &settingsEngine::actionSave);
    d.action("actionClose", &settingsEngine::actionClose);
    d.action("keyboardClose", &settingsEngine::keyboardClose);
}

void settingsEngine::start() {
    ws.panelWsLoading = panelWsLoading;
    name.panel = panelSettings;
    name.field = settingsField;
    // The field gets its panel and input object first, so that setUp has both to work on.
    name.setUp(online::text("newusername"), nameLimit);
    qe::setText(settingsTitle, online::text("settings"));
    qe::setText(settingsButtonTitle, online::text("save"));
    qe::setText(settingsNoticeUsername, online::text("noticeusername"));
}

void settingsEngine::actionSettingsPanel(bool isOpen) {
    online::click();
    name.open(isOpen);
    keyboard = name.keyboard;
}

void settingsEngine::actionSave() {
    std::string typed = name.typed();
    // The text is captured by value for the reply, while the last callback calls actionSave again
    // and so reads whatever the field holds by then.
    startRoutine(ws.send(
        "wsSettings", typed, {{"nusername", typed}},
        [this, typed](const std::string& body) { onReply(body, typed); }, [this] { actionSave(); }));
}

void settingsEngine::onReply(const std::string& body, const std::string& sent) {
    BaseSuccessModel reply;
    if (!ws.accept(body, reply, [this] { actionSave(); })) return;
    // Shows the text that was sent, not the field's present one, which may have been edited while
    // the request was under way.
    qe::setText(textUsername, sent);
    qe::show(gPen, false);
    actionClose();
}

void settingsEngine::actionClose() {
    name.close();
    keyboard = false;
}

void settingsEngine::keyboardClose() {
    name.keyboardOff();
    keyboard = false;
}
