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
    qe::show(panelSettings, false);
    if (qe::TextInput* in = qe::inputOf(settingsField)) {
        in->placeholder = online::text("newusername");
        in->characterLimit = nameLimit;
    }
    qe::setText(settingsTitle, online::text("settings"));
    qe::setText(settingsButtonTitle, online::text("save"));
    qe::setText(settingsNoticeUsername, online::text("noticeusername"));
}

void settingsEngine::actionSettingsPanel(bool isOpen) {
    online::click();
    qe::show(panelSettings, isOpen);
    qe::TextInput* in = qe::inputOf(settingsField);
    if (!in) return;
    if (isOpen) {
        in->setText("");
        in->focused = true;
        keyboard = true;
    } else {
        keyboardClose();
    }
}

void settingsEngine::actionSave() {
    qe::TextInput* in = qe::inputOf(settingsField);
    std::string name = in ? in->text : std::string();
    startRoutine(ws.send(
        "wsSettings", name, {{"nusername", name}},
        [this, name](const std::string& body) { onReply(body, name); }, [this] { actionSave(); }));
}

void settingsEngine::onReply(const std::string& body, const std::string& name) {
    BaseSuccessModel reply;
    if (!ws.accept(body, reply, [this] { actionSave(); })) return;
    qe::setText(textUsername, name);
    qe::show(gPen, false);
    actionClose();
}

void settingsEngine::actionClose() {
    if (qe::TextInput* in = qe::inputOf(settingsField)) in->setText("");
    qe::show(panelSettings, false);
    keyboardClose();
}

void settingsEngine::keyboardClose() {
    if (qe::TextInput* in = qe::inputOf(settingsField)) in->focused = false;
    keyboard = false;
}
