/*
 * Draws one of three match lists from the last reply, which the session keeps, and sends the
 * player's choices to the service. wsUpdate fetches, onMyGames stores and fillData rebuilds the
 * rows, so changing tab needs no request. Starting a match and answering an invitation follow one
 * pattern: the choice is put in members, a method without arguments sends it and can be called
 * again for a retry, and the reply handler copies what it needs before clearing the members.
 */
#include "online/WSMyGames.h"

#include "online/OnlineText.h"
#include "online/Rows.h"
#include "online/popupEngine.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "services/adManager.h"
#include "session/GameSession.h"

using online::child;
using online::childPicture;
using online::childText;
using online::onPress;

void WSMyGames::describe(qe::Describer& d) {
    d.field("panelLoading", &WSMyGames::panelLoading);
    d.field("panelWsLoading", &WSMyGames::panelWsLoading);
    d.field("TextBadgeMyGames", &WSMyGames::TextBadgeMyGames);
    d.field("buttons", &WSMyGames::buttons);
    d.field("buttonSprites", &WSMyGames::buttonSprites);
    d.field("logoSprites", &WSMyGames::logoSprites);
    d.field("statusSprites", &WSMyGames::statusSprites);
    d.field("buttonRefresh", &WSMyGames::buttonRefresh);
    d.field("charSprites", &WSMyGames::charSprites);
    d.field("activePrefab", &WSMyGames::activePrefab);
    d.field("activePrefab2", &WSMyGames::activePrefab2);
    d.field("endPrefab", &WSMyGames::endPrefab);
    d.field("endPrefab2", &WSMyGames::endPrefab2);
    d.field("invitePrefab", &WSMyGames::invitePrefab);
    d.field("invitePrefab2", &WSMyGames::invitePrefab2);
    d.field("noRowPrefab", &WSMyGames::noRowPrefab);
    d.field("refreshSeconds", &WSMyGames::refreshSeconds);
    d.field("rowSpacing", &WSMyGames::rowSpacing);
    d.action("actionMenuChange", &WSMyGames::actionMenuChange);
    d.action("actionRefresh", &WSMyGames::actionRefresh);
    d.action("wsUpdate", &WSMyGames::wsUpdate);
    d.action("wsUpdateGameStart", &WSMyGames::wsUpdateGameStart);
    d.action("wsUpdateInvateAnswer", &WSMyGames::wsUpdateInvateAnswer);
}

int& WSMyGames::gameMenu() {
    return GameSession::current().online.myGamesMenu;
}

BaseMyGamesModel& WSMyGames::model() {
    return GameSession::current().online.myGames;
}

void WSMyGames::start() {
    ws.panelWsLoading = panelWsLoading;
    for (const qe::ObjRef* p : {&activePrefab, &activePrefab2, &endPrefab, &endPrefab2, &invitePrefab,
                                &invitePrefab2, &noRowPrefab})
        qe::show(*p, false); // templates are copied, never shown themselves
    qe::show(buttonRefresh, false);
    drawTabs();
    fillData(); // the last reply at once, while the new one comes
    wsUpdate();
}

void WSMyGames::onSceneLoadFailed() {
    // The match's first game could not load: the list is there again to choose from.
    qe::show(panelLoading, false);
}

// A call during a running request does nothing, so it starts no second timer for the refresh
// button either. The timer starts with the request, not with its reply.
void WSMyGames::wsUpdate() {
    if (ws.isRunning) return;
    invoke(refreshSeconds, [this] { qe::show(buttonRefresh, true); });
    startRoutine(ws.send(
        "wsMyGames", "", {}, [this](const std::string& body) { onMyGames(body); }, [this] { wsUpdate(); }));
}

void WSMyGames::actionRefresh() {
    online::click();
    qe::show(buttonRefresh, false);
    wsUpdate();
}

// An unreadable body leaves the stored lists alone. A readable one replaces them, but if accept
// turns it down the rows on screen stay until the next fillData.
void WSMyGames::onMyGames(const std::string& body) {
    BaseMyGamesModel reply;
    bool use = ws.accept(body, reply, [this] { wsUpdate(); });
    if (!reply.readable) return;
    model() = reply; // kept also when it carries an error
    GameSession::current().online.hasMyGames = true;
    if (!use) return;
    updateBadge();
    fillData();
}

void WSMyGames::drawTabs() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        size_t chosen = static_cast<int>(i) == gameMenu() ? 1 : 0;
        if (chosen < buttonSprites.size()) qe::setPicture(buttons[i], buttonSprites[chosen]);
    }
}

// An index outside 0 to 2 keeps the current tab, which is then drawn again. The choice lives in
// the session, so the next opening starts on the same tab.
void WSMyGames::actionMenuChange(int i) {
    online::click();
    if (i >= 0 && i <= 2) gameMenu() = i;
    drawTabs();
    fillData();
}

void WSMyGames::updateBadge() {
    qe::setText(TextBadgeMyGames, std::to_string(model().data.invite.size()));
}

// Types 0 to 3 have their own logo and any other takes the fifth: 7 and -1 both give index 4. A
// list that is too short gives an empty name instead of a read past its end.
std::string WSMyGames::logo(int type) const {
    size_t i = type >= 0 && type <= 3 ? static_cast<size_t>(type) : 4;
    return i < logoSprites.size() ? logoSprites[i] : std::string();
}

std::string WSMyGames::avatar(int index) const {
    return online::avatar(charSprites, index);
}

// The size of list before the new row is added picks the template: the first row sees 0 and is
// plain, the next sees 1 and is second. If the chosen template is unset, plain is used.
qe::GameObject* WSMyGames::addRow(const qe::ObjRef& plain, const qe::ObjRef& second) {
    qe::GameObject* source = (list.size() % 2 == 0 ? plain : second).get();
    return online::addRow(runtime(), list, source ? source : plain.get(), rowSpacing);
}

void WSMyGames::clearData() {
    online::clearRows(runtime(), list);
}

void WSMyGames::fillData() {
    clearData();
    // Before the first readable reply nothing is known about the lists, so not even the no-row
    // line is drawn.
    if (!GameSession::current().online.hasMyGames) return;
    const MyGamesTypeModel& m = model().data;
    int& lastTold = GameSession::current().online.lastGamePlayId;
    switch (static_cast<Menu>(gameMenu())) {
    case Menu::active:
        for (const MyGamesModel& e : m.active) {
            qe::GameObject* row = addRow(activePrefab, activePrefab2);
            childPicture(row, 0, logo(e.gameType));
            childText(row, 1, e.gameTitle.value_or(""));
            childText(row, 4, online::text("1hour"));
            // The entry is captured by value because model() can be replaced while this row is
            // still on screen, as after a reply that carries an error.
            onPress(child(row, 5), [this, e] { startGame(e); });
            childPicture(row, 6, avatar(e.userChar));
            // Raises the session's newest told id, which the notification poll sends, to the
            // highest id drawn: from 40, ids 38, 45 and 42 leave 45.
            if (e.id > lastTold) lastTold = e.id;
        }
        break;
    case Menu::end:
        for (const MyGamesModel& e : m.end) {
            qe::GameObject* row = addRow(endPrefab, endPrefab2);
            childPicture(row, 0, logo(e.gameType));
            childText(row, 1, e.gameTitle.value_or(""));
            childText(row, 2, e.gameScore.value_or(""));
            // A result with no matching picture leaves the one the row got from its template.
            if (e.gameResult >= 0 && e.gameResult < static_cast<int>(statusSprites.size()))
                childPicture(row, 3, statusSprites[static_cast<size_t>(e.gameResult)]);
            childPicture(row, 4, avatar(e.userChar));
        }
        break;
    case Menu::invite:
        for (const MyGamesModel& e : m.invite) {
            qe::GameObject* row = addRow(invitePrefab, invitePrefab2);
            childText(row, 1, e.gameTitle.value_or(""));
            int id = e.id;
            onPress(child(row, 2), [this, id] { answerInvite(id, "R"); });
            onPress(child(row, 3), [this, id] { answerInvite(id, "A"); });
            childPicture(row, 4, avatar(e.userChar));
        }
        break;
    }
    noRowData();
}

// The no-row line goes into list like any other row, so the next clearData removes it.
void WSMyGames::noRowData() {
    if (!list.empty()) return;
    qe::GameObject* row = addRow(noRowPrefab, noRowPrefab);
    childText(row, 0, online::text("norow"));
}

void WSMyGames::startGame(const MyGamesModel& e) {
    gameType = e.gameType;
    gameplayId = e.id;
    gameScene = e.gameScene.value_or("");
    gameTitle = e.gameTitle.value_or("");
    userChar = e.userChar;
    wsUpdateGameStart();
}

void WSMyGames::wsUpdateGameStart() {
    std::string id = std::to_string(gameplayId);
    startRoutine(ws.send(
        "wsGameStart", id, {{"id", id}}, [this](const std::string& body) { onGameStart(body); },
        [this] { wsUpdateGameStart(); }));
}

// Any readable reply ends the attempt, so the members are cleared even when accept turns it down.
// The locals carry the values on to the navigation call.
void WSMyGames::onGameStart(const std::string& body) {
    BaseSuccessModel reply;
    bool use = ws.accept(body, reply, [this] { wsUpdateGameStart(); });
    if (!reply.readable) return; // a failed read keeps the match for the retry
    int id = gameplayId, type = gameType, avatarIndex = userChar;
    std::string scenes = gameScene, title = gameTitle;
    gameType = gameplayId = userChar = 0;
    gameScene.clear();
    gameTitle.clear();
    if (!use) return;
    adManager::destroyBanner();
    online::click();
    // onSceneLoadFailed takes this panel down again if the match's scene cannot load.
    qe::show(panelLoading, true);
    navigationEngine::actionStartMultiGame(id, title, avatarIndex, type, scenes);
}

void WSMyGames::answerInvite(int id, const std::string& a) {
    answerId = id;
    answer = a;
    wsUpdateInvateAnswer();
}

void WSMyGames::wsUpdateInvateAnswer() {
    std::string id = std::to_string(answerId);
    startRoutine(ws.send(
        "wsGameInviteAnswer", id, {{"id", id}, {"answer", answer}},
        [this](const std::string& body) { onInviteAnswer(body); }, [this] { wsUpdateInvateAnswer(); }));
}

// Acceptance fetches all the lists again; a rejection only drops the entry from the stored reply,
// with no further request. Both facts are read from the members before these are cleared.
void WSMyGames::onInviteAnswer(const std::string& body) {
    BaseSuccessModel reply;
    bool use = ws.accept(body, reply, [this] { wsUpdateInvateAnswer(); });
    if (!reply.readable) return;
    int id = answerId;
    bool accepted = answer == "A";
    answerId = 0;
    answer.clear();
    if (!use) return;
    if (accepted)
        wsUpdate();
    else
        removeInviteData(id);
}

// Index i serves both the stored entry and its row, since fillData adds one row per invitation in
// order: with ids 11, 12 and 13, rejecting 12 erases entry 1 and row 1. On another tab list holds
// other matches, so only the stored entry goes. The badge follows in either case.
void WSMyGames::removeInviteData(int id) {
    std::vector<MyGamesModel>& invites = model().data.invite;
    for (size_t i = 0; i < invites.size(); ++i) {
        if (invites[i].id != id) continue;
        invites.erase(invites.begin() + static_cast<std::ptrdiff_t>(i));
        if (gameMenu() == static_cast<int>(Menu::invite)) {
            online::removeRow(runtime(), list, i);
            noRowData(); // the last one gone: the tab reads as any empty tab
        }
        break;
    }
    updateBadge();
}
