/*
 * Lets the player page through avatars and sends the chosen one to the service. Opening the panel
 * takes the starting avatar from the cached profile, navigation moves current, and draw shows it.
 * The choice goes out through the shared requester, and the cache and home picture change once the
 * reply is accepted.
 */
#include "online/charEngine.h"

#include "online/OnlineText.h"
#include "online/WSMain.h"
#include "online/resCharSprites.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"

void charEngine::describe(qe::Describer& d) {
    d.field("panelNewChar", &charEngine::panelNewChar);
    d.field("panelWsLoading", &charEngine::panelWsLoading);
    d.field("charSprites", &charEngine::charSprites);
    d.field("imageWsMainUserChar", &charEngine::imageWsMainUserChar);
    d.field("imageNewChar", &charEngine::imageNewChar);
    d.field("btnNewChar", &charEngine::btnNewChar);
    d.field("btnNewCharText", &charEngine::btnNewCharText);
    d.field("textPage", &charEngine::textPage);
    d.field("textInfo", &charEngine::textInfo);
    d.field("textTotalPoint", &charEngine::textTotalPoint);
    d.field("maxCharLength", &charEngine::maxCharLength);
    d.action("actionNewCharPanel", &charEngine::actionNewCharPanel);
    d.action("navigation", &charEngine::navigation);
    d.action("actionNewChar", &charEngine::actionNewChar);
}

void charEngine::start() {
    ws.panelWsLoading = panelWsLoading;
    if (resCharSprites* s = charSprites ? charSprites->get<resCharSprites>() : nullptr)
        sprites = s->getCharSprites();
}

void charEngine::actionNewCharPanel(bool isOpen) {
    online::click();
    qe::show(panelNewChar, isOpen);
    if (!isOpen) return;
    const WSMain::Profile& p = WSMain::cache();
    qe::setText(textTotalPoint, std::to_string(p.point));
    // Brings a cached avatar outside the list back into range: with 50 avatars, 50 or more becomes
    // 0 and a negative one becomes 49.
    current = p.userChar >= count() ? 0 : p.userChar < 0 ? count() - 1 : p.userChar;
    draw();
}

void charEngine::navigation(int step) {
    if (step != 0) online::click();
    int n = count();
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder. From 0 with step -1 and n = 50: -1 + 50 = 49; from 49 with step 1: 50 % 50 = 0.
    // The count must not be zero here.
    current = ((current + step) % n + n) % n;
    draw();
}

void charEngine::draw() {
    qe::setText(textPage, std::to_string(current + 1) + "/" + std::to_string(count()));
    if (current >= 0 && current < static_cast<int>(sprites.size()))
        qe::setPicture(imageNewChar, sprites[static_cast<size_t>(current)]);
    // There may be more pictures than maxCharLength; the ones beyond it can be looked at, but the
    // button is disabled.
    bool choosable = current < maxCharLength;
    if (qe::GameObject* b = btnNewChar.get(); b && b->button) b->button->interactable = choosable;
    if (choosable) {
        qe::setText(btnNewCharText, online::text("choose"));
        qe::setText(textInfo, "");
    }
}

void charEngine::actionNewChar() {
    // Fixed at the press, since the arrows can move current while the request is in flight. A
    // retry calls this method again and so sends the avatar on show by then. The id sent counts
    // from 0, while the page text counts from 1.
    int chosen = current;
    std::string id = std::to_string(chosen);
    startRoutine(ws.send(
        "wsNewChar", id, {{"id", id}}, [this, chosen](const std::string& body) { onReply(body, chosen); },
        [this] { actionNewChar(); }));
}

void charEngine::onReply(const std::string& body, int chosen) {
    BaseSuccessModel reply;
    if (!ws.accept(
            body, reply, [this] { actionNewChar(); }, [] { navigationEngine::actionRate(true); }))
        return;
    // Written before the panel closes, so the next opening starts from the new avatar.
    WSMain::cache().userChar = chosen;
    if (chosen >= 0 && chosen < static_cast<int>(sprites.size()))
        qe::setPicture(imageWsMainUserChar, sprites[static_cast<size_t>(chosen)]);
    actionNewCharPanel(false);
}
