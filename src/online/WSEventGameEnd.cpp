/*
 * Shows the result of an event run from the figures multiEndEngine holds. A run that is no new
 * best goes straight to setUI; a new best is sent first, and its figures are filled in once
 * onReply has accepted the answer. The reply then decides about another try.
 */
#include "online/WSEventGameEnd.h"

#include "online/EventUi.h"
#include "online/OnlineText.h"
#include "online/WSEvent.h"
#include "platform/ui/UiRefs.h"
#include "run/navigationEngine.h"
#include "scene/multiEndEngine.h"
#include "scene/soundsEngine.h"
#include "services/adManager.h"

void WSEventGameEnd::describe(qe::Describer& d) {
    d.field("textScore1", &WSEventGameEnd::textScore1);
    d.field("textShootCount1", &WSEventGameEnd::textShootCount1);
    d.field("textShootRate1", &WSEventGameEnd::textShootRate1);
    d.field("gHighScore", &WSEventGameEnd::gHighScore);
    d.field("btnPlayAgain", &WSEventGameEnd::btnPlayAgain);
    d.field("panelLoading", &WSEventGameEnd::panelLoading);
    d.field("panelWsLoading", &WSEventGameEnd::panelWsLoading);
    d.action("actionHome", &WSEventGameEnd::actionHome);
    d.action("actionPlayagain", &WSEventGameEnd::actionPlayagain);
    d.action("wsUpdate", &WSEventGameEnd::wsUpdate);
}

// 7 hits from 9 shots give 700 / 9, cut down to "%77". The product is taken as long long to avoid
// overflow.
std::string WSEventGameEnd::rateText(int score, int shots) {
    if (shots <= 0) return "%0";
    return "%" + std::to_string(static_cast<long long>(score) * 100 / shots);
}

void WSEventGameEnd::start() {
    ws.panelWsLoading = panelWsLoading;
    qe::show(panelLoading, false);
    qe::show(panelWsLoading, false);
    // This check also stores the new best, so it must run once per result: a second call with the
    // same score would return false. Asking again goes through wsUpdate, past the check, and so
    // still sends the score.
    if (WSEvent::isEventHighScore(multiEndEngine::score()))
        wsUpdate();
    else
        setUI(false);
}

void WSEventGameEnd::wsUpdate() {
    // The two are joined as text for the request's second argument: id 12 and score 30 give
    // "1230".
    std::string id = std::to_string(multiEndEngine::id()), score = std::to_string(multiEndEngine::score());
    startRoutine(ws.send(
        "wsEventGameEnd", id + score,
        {{"gameType", std::to_string(multiEndEngine::multiCup())},
         {"id", id},
         {"score", score},
         {"shootcount", std::to_string(multiEndEngine::shootedCount())},
         {"time", std::to_string(multiEndEngine::multiTime())}},
        [this](const std::string& body) { onReply(body); }, [this] { wsUpdate(); }));
}

void WSEventGameEnd::onReply(const std::string& body) {
    BaseSuccessModel reply;
    if (!ws.accept(body, reply, [this] { wsUpdate(); })) return;
    setUI(true);
    // The match is exact, so "true" or a reply without a message counts as no.
    bool again = reply.data.message && *reply.data.message == "True";
    if (!again) eventui::tint(textScore1, notAgainColor());
    qe::show(btnPlayAgain, again);
}

void WSEventGameEnd::setUI(bool isHighScore) {
    adManager::showEndGecis();
    if (isHighScore)
        if (soundsEngine* s = soundsEngine::Instance()) s->PlaySound(Sound::winner);
    qe::setText(textScore1, std::to_string(multiEndEngine::score()));
    qe::setText(textShootCount1, std::to_string(multiEndEngine::shootedCount()));
    qe::setText(textShootRate1, rateText(multiEndEngine::score(), multiEndEngine::shootedCount()));
    qe::show(gHighScore, isHighScore);
}

// The flag lets a second press do nothing while the first one's scene change is under way; no
// method here clears it.
void WSEventGameEnd::actionHome() {
    if (paused) return;
    paused = true;
    online::click();
    qe::show(panelLoading, true);
    navigationEngine::actionGoMyEvent();
}

void WSEventGameEnd::actionPlayagain() {
    online::click();
    qe::show(panelLoading, true);
}
