/*
 * Requests another game of the event that has just been played and starts it once the service
 * agrees. The button enters at openNewGame, wsUpdate sends the request and onReply starts the run.
 * The cup is read from multiEndEngine both for the request and for the new run, so it does not
 * depend on the current event, which supplies just the flag.
 */
#include "online/WSEventNewGameEnd.h"

#include "online/OnlineText.h"
#include "online/WSEvent.h"
#include "online/WSMain.h"
#include "online/popupEngine.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "scene/multiEndEngine.h"
#include "services/adManager.h"

void WSEventNewGameEnd::describe(qe::Describer& d) {
    d.field("panelLoading", &WSEventNewGameEnd::panelLoading);
    d.field("panelWsLoading", &WSEventNewGameEnd::panelWsLoading);
    d.field("btnPlayAgain", &WSEventNewGameEnd::btnPlayAgain);
    d.action("openNewGame", &WSEventNewGameEnd::openNewGame);
    d.action("wsUpdate", &WSEventNewGameEnd::wsUpdate);
}

void WSEventNewGameEnd::start() {
    ws.panelWsLoading = panelWsLoading;
}

void WSEventNewGameEnd::openNewGame() {
    if (paused || !WSEvent::isEventRun()) return;
    wsUpdate();
}

void WSEventNewGameEnd::wsUpdate() {
    EventModel* e = WSEvent::getCurrentModel();
    std::string type = std::to_string(multiEndEngine::multiCup());
    // With no current event the flag is sent as 0 and the request still goes out.
    std::string flag = std::to_string(e ? e->score.flag : 0);
    startRoutine(ws.send(
        "wsEventNewGame", type + flag,
        {{"gameType", type}, {"point", std::to_string(WSMain::cache().point)}, {"flag", flag}},
        [this](const std::string& body) { onReply(body); }, [this] { wsUpdate(); }));
}

void WSEventNewGameEnd::onReply(const std::string& body) {
    BaseSuccessModel reply;
    if (!ws.accept(body, reply, [this] { wsUpdate(); })) {
        // Only a reply that could be read counts as a refusal. After an unreadable one the button
        // stays, so the player can press it again.
        if (reply.readable) qe::show(btnPlayAgain, false);
        return;
    }
    adManager::destroyBanner();
    online::click();
    paused = true;
    qe::show(panelLoading, true);
    int cup = multiEndEngine::multiCup();
    navigationEngine::actionStartMultiGame(0, "", 0, cup, WSEvent::getEventGameScenes());
}
