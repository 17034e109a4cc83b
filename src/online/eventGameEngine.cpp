/*
 * Pages through a fixed set of event games and asks the service to open the one on show. The page
 * index lives in the session, navigation changes it and redraws, and actionEventGame sends it
 * along with the cached points. An accepted reply becomes a popup, which for a result of 1 can
 * lead on to the My games screen.
 */
#include "online/eventGameEngine.h"

#include "online/OnlineText.h"
#include "online/WSMain.h"
#include "online/popupEngine.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "session/GameSession.h"

void eventGameEngine::describe(qe::Describer& d) {
    d.field("panelEventGame", &eventGameEngine::panelEventGame);
    d.field("panelWsLoading", &eventGameEngine::panelWsLoading);
    d.field("textPage", &eventGameEngine::textPage);
    d.field("textName", &eventGameEngine::textName);
    d.field("btnLeft", &eventGameEngine::btnLeft);
    d.field("btnRight", &eventGameEngine::btnRight);
    d.field("textInfo", &eventGameEngine::textInfo);
    d.field("eventType1", &eventGameEngine::eventType1);
    d.field("eventType2", &eventGameEngine::eventType2);
    d.field("eventLeft", &eventGameEngine::eventLeft);
    d.action("navigation", &eventGameEngine::navigation);
    d.action("actionEventGamePanel", &eventGameEngine::actionEventGamePanel);
    d.action("actionStartGame", &eventGameEngine::actionStartGame);
    d.action("actionEventGame", &eventGameEngine::actionEventGame);
    d.action("actionMyGames", &eventGameEngine::actionMyGames);
    d.action("wsUpdate", &eventGameEngine::wsUpdate);
    d.action("updateApp", &eventGameEngine::updateApp);
}

int& eventGameEngine::current() {
    return GameSession::current().online.eventGameCurrent;
}

// Entries count from 0 but the text keys from 1: entry 0 gives "multieventgame1". The same key
// with "info" added names the description.
std::string eventGameEngine::entryKey(int entry) {
    return "multieventgame" + std::to_string(entry + 1);
}

void eventGameEngine::start() {
    ws.panelWsLoading = panelWsLoading;
    qe::show(panelEventGame, false);
    // A step of 0 redraws the remembered entry without moving or playing the click.
    navigation(0);
}

void eventGameEngine::navigation(int step) {
    if (step != 0) online::click();
    // The index is not clamped here; hiding the arrows at the two ends is what keeps it in range,
    // so another caller must not step past them.
    current() += step;
    int c = current();
    qe::show(btnLeft, c > 0);
    // With 5 entries the right arrow shows up to index 3 and is hidden at 4, the last.
    qe::show(btnRight, c <= entries - 2);
    qe::setText(textPage, std::to_string(c + 1) + "/" + std::to_string(entries));
    qe::setText(textName, online::text(entryKey(c)));
    qe::setText(textInfo, online::text(entryKey(c) + "info"));
    // The third entry (index 2) swaps eventType1 for eventType2, so one of the two is on show;
    // eventLeft goes with the second and fourth.
    qe::show(eventType2, c == 2);
    qe::show(eventType1, c != 2);
    qe::show(eventLeft, c == 1 || c == 3);
}

void eventGameEngine::actionEventGamePanel(bool open) {
    online::click();
    qe::show(panelEventGame, open);
}

void eventGameEngine::actionEventGame() {
    // Once the player is leaving for My games, no further game is requested.
    if (paused) return;
    // The index, still counted from 0, serves both as key material and as the "gameType" field, so
    // the two must stay the same value. A retry comes back through here and reads the entry and
    // the points afresh.
    std::string type = std::to_string(current());
    startRoutine(ws.send(
        "wsEventGame", type, {{"gameType", type}, {"point", std::to_string(WSMain::cache().point)}},
        [this](const std::string& body) { onReply(body); }, [this] { wsUpdate(); }));
}

void eventGameEngine::onReply(const std::string& body) {
    BaseSuccessModel reply;
    if (!ws.accept(
            body, reply, [this] { wsUpdate(); }, [this] { updateApp(); }))
        return;
    // Stays empty unless the result is 1, so the popup gets the step to My games just for that
    // result.
    popupEngine::Action call;
    if (reply.data.result == 1) call = [this] { actionMyGames(); };
    popupEngine::newGameOpenedMessage(reply.data.message.value_or(""), std::move(call));
}

void eventGameEngine::actionMyGames() {
    online::click();
    paused = true;
    qe::show(panelWsLoading, true);
    // Set before the scene change, so the choice is in the session by the time My games loads.
    GameSession::current().online.myGamesMenu = 0; // the active tab
    navigationEngine::actionGoMyGames();
}

void eventGameEngine::updateApp() {
    navigationEngine::actionRate(true);
}
