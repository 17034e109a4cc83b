/*
 * Pages through the kinds of online game and starts the one on show. The page index lives in the
 * session, not in this object; navigation clamps it, updates the arrows and has draw fill the
 * labels from it. Page 0 sends a request whose accepted reply ends in a popup, while a higher page
 * opens the friends panel. actionMyGames, also reached from that popup's button, marks the screen
 * as paused and leaves it.
 */
#include "online/newGameEngine.h"

#include "online/OnlineText.h"
#include "online/WSMain.h"
#include "online/popupEngine.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "session/GameSession.h"

#include <algorithm>

void newGameEngine::describe(qe::Describer& d) {
    d.field("panelNewGame", &newGameEngine::panelNewGame);
    d.field("panelWsLoading", &newGameEngine::panelWsLoading);
    d.field("panelFriends", &newGameEngine::panelFriends);
    d.field("btnGame", &newGameEngine::btnGame);
    d.field("textPage", &newGameEngine::textPage);
    d.field("textName", &newGameEngine::textName);
    d.field("btnLeft", &newGameEngine::btnLeft);
    d.field("btnRight", &newGameEngine::btnRight);
    d.field("textInfo", &newGameEngine::textInfo);
    d.field("textNewGamePoint", &newGameEngine::textNewGamePoint);
    d.field("sprites", &newGameEngine::sprites);
    d.field("texts", &newGameEngine::texts);
    d.action("actionNewGamePanel", &newGameEngine::actionNewGamePanel);
    d.action("navigation", &newGameEngine::navigation);
    d.action("actionStartGame", &newGameEngine::actionStartGame);
    d.action("actionMyGames", &newGameEngine::actionMyGames);
}

int& newGameEngine::current() {
    return GameSession::current().online.newGameType;
}

void newGameEngine::start() {
    ws.panelWsLoading = panelWsLoading;
    qe::show(panelNewGame, false);
    // Step 0 plays no click; it fits the index kept from an earlier visit to the present lists and
    // draws its page.
    navigation(0);
}

void newGameEngine::actionNewGamePanel(bool isOpen) {
    online::click();
    qe::show(panelNewGame, isOpen);
}

void newGameEngine::navigation(int step) {
    if (step != 0) online::click();
    int count = static_cast<int>(std::max(sprites.size(), texts.size()));
    // With two pages, index 1 and step 1 give 2, clamped back to 1. With no pages the upper bound
    // is 0, not -1, because std::clamp needs a lower bound that is not above the upper one.
    current() = std::clamp(current() + step, 0, std::max(0, count - 1));
    qe::show(btnLeft, current() > 0);
    qe::show(btnRight, current() <= count - 2);
    draw();
}

void newGameEngine::draw() {
    int c = current();
    qe::setText(textPage, std::to_string(c + 1) + "/" + std::to_string(sprites.size()));
    if (c < static_cast<int>(sprites.size())) qe::setPicture(btnGame, sprites[static_cast<size_t>(c)]);
    std::string key = c < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(c)] : std::string();
    qe::setText(textName, online::text(key));
    qe::setText(textInfo, online::text(key + "info"));
    qe::setText(textNewGamePoint,
                c == 0 ? std::to_string(c + 1) + " " + online::text("point") : std::string());
}

void newGameEngine::actionStartGame() {
    if (paused) return;
    if (current() == 0) {
        std::string type = "0";
        // The last callback enters actionStartGame again, so another attempt checks paused and
        // reads the cached point afresh.
        startRoutine(ws.send(
            "wsNewGame", type, {{"gameType", type}, {"point", std::to_string(WSMain::cache().point)}},
            [this](const std::string& body) { onReply(body); }, [this] { actionStartGame(); }));
        return;
    }
    qe::show(panelFriends, true);
    GameSession::current().online.friendsWillOpen = true;
}

void newGameEngine::onReply(const std::string& body) {
    BaseSuccessModel reply;
    if (!ws.accept(
            body, reply, [this] { actionStartGame(); }, [] { navigationEngine::actionRate(true); }))
        return;
    popupEngine::Action call;
    // Without result 1 the action stays empty, and newGameOpenedMessage then labels the button
    // "ok" instead of "mygames".
    if (reply.data.result == 1) call = [this] { actionMyGames(); };
    popupEngine::newGameOpenedMessage(reply.data.message.value_or(""), std::move(call));
}

void newGameEngine::actionMyGames() {
    online::click();
    // From here on actionStartGame returns at once, so no game is requested while the screen is
    // being left.
    paused = true;
    qe::show(panelWsLoading, true);
    GameSession::current().online.myGamesMenu = 0; // the active tab
    navigationEngine::actionGoMyGames();
}
