/*
 * Asks the service to open a game of the current event and turns the answer into the next screen.
 * A press goes through openNewGame to wsUpdate, and onReply then shows a popup, starts a run or
 * leads to My games. The methods that leave the screen set paused, which makes openNewGame ignore
 * further presses while the loading panel is up. The event is looked up afresh in each step and
 * may be null each time.
 */
#include "online/WSEventNewGame.h"

#include "online/OnlineText.h"
#include "online/WSEvent.h"
#include "online/WSMain.h"
#include "online/popupEngine.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "services/adManager.h"
#include "session/GameSession.h"

void WSEventNewGame::describe(qe::Describer& d) {
    d.field("panelLoading", &WSEventNewGame::panelLoading);
    d.field("panelWsLoading", &WSEventNewGame::panelWsLoading);
    d.field("panelFlag", &WSEventNewGame::panelFlag);
    d.action("openNewGame", &WSEventNewGame::openNewGame);
    d.action("actionMyGames", &WSEventNewGame::actionMyGames);
    d.action("reloadScreen", &WSEventNewGame::reloadScreen);
    d.action("updateApp", &WSEventNewGame::updateApp);
    d.action("wsUpdate", &WSEventNewGame::wsUpdate);
}

void WSEventNewGame::start() {
    ws.panelWsLoading = panelWsLoading;
}

void WSEventNewGame::openNewGame() {
    EventModel* e = WSEvent::getCurrentModel();
    if (paused || !e || !e->eventRun) return;
    // A type 14 event needs a nonzero flag first, so nothing is sent here. Once the event's
    // score.flag is 1 or 2, the next press passes this test and reaches wsUpdate.
    if (e->gameType == 14 && e->score.flag == 0) {
        qe::show(panelFlag, true);
        return;
    }
    wsUpdate();
}

void WSEventNewGame::wsUpdate() {
    // Looked up and checked again because a retry or the described action enters here directly,
    // without the checks of openNewGame.
    EventModel* e = WSEvent::getCurrentModel();
    if (!e) return;
    std::string type = std::to_string(e->gameType), flag = std::to_string(e->score.flag);
    // The second argument is the type and flag written one after the other: type 14 with flag 2
    // gives "142".
    startRoutine(ws.send(
        "wsEventNewGame", type + flag,
        {{"gameType", type}, {"point", std::to_string(WSMain::cache().point)}, {"flag", flag}},
        [this](const std::string& body) { onReply(body); }, [this] { wsUpdate(); }));
}

void WSEventNewGame::onReply(const std::string& body) {
    BaseSuccessModel reply = BaseSuccessModel::CreateFromJSON(body);
    // The "2" codes name what the player should do next; their popups have no close button.
    if (reply.readable && reply.error.failed() && reply.error.is("2") && reply.error.action) {
        // Both branches below return before ws.accept, so the loading panel is hidden here. A "2"
        // code with some other action falls through to ws.accept like the remaining replies.
        qe::show(panelWsLoading, false);
        if (*reply.error.action == "reload") {
            popupEngine::showPopup(reply.error, false, [this] { reloadScreen(); });
            return;
        }
        if (*reply.error.action == "mygames") {
            popupEngine::showPopup(reply.error, false, [this] { actionMyGames(); });
            return;
        }
    }
    if (!ws.accept(
            body, reply, [this] { wsUpdate(); }, [this] { updateApp(); }))
        return;
    EventModel* e = WSEvent::getCurrentModel();
    // An accepted reply can still carry a result other than 1; its message is then shown with no
    // follow-up. With result 1, type 13 goes straight into a run, while type 14 shows the message
    // and moves to My games from its callback. A missing event also takes the message route.
    if (reply.data.result != 1) {
        popupEngine::newGameOpenedMessage(reply.data.message.value_or(""), nullptr);
    } else if (e && startsAtOnce(e->gameType)) {
        actionEvent3Game();
    } else {
        popupEngine::newGameOpenedMessage(reply.data.message.value_or(""), [this] { actionMyGames(); });
    }
}

void WSEventNewGame::actionEvent3Game() {
    EventModel* e = WSEvent::getCurrentModel();
    // Checked before paused is set, so a missing event does not leave the button dead behind the
    // loading panel.
    if (!e) return;
    adManager::destroyBanner();
    online::click();
    paused = true;
    qe::show(panelLoading, true);
    navigationEngine::actionStartMultiGame(0, "", 0, e->gameType, e->scenes.value_or(""));
}

void WSEventNewGame::actionMyGames() {
    online::click();
    paused = true;
    qe::show(panelLoading, true);
    GameSession::current().online.myGamesMenu = 0; // the active tab
    navigationEngine::actionGoMyGames();
}

void WSEventNewGame::reloadScreen() {
    paused = true;
    qe::show(panelLoading, true);
    navigationEngine::actionReloadScene();
}

void WSEventNewGame::updateApp() {
    navigationEngine::actionRate(true);
}
