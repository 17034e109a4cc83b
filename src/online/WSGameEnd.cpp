/*
 * Reports the finished match and shows the result the service sends back. start hides both
 * backgrounds and sends at once, without waiting for a press; an accepted reply goes to fillData,
 * and adManager is called after that. The figures shown come from the reply, not from the local
 * run.
 */
#include "online/WSGameEnd.h"

#include "platform/ui/UiRefs.h"
#include "scene/multiEndEngine.h"
#include "scene/soundsEngine.h"
#include "services/adManager.h"

void WSGameEnd::describe(qe::Describer& d) {
    d.field("textScore1", &WSGameEnd::textScore1);
    d.field("textShootCount1", &WSGameEnd::textShootCount1);
    d.field("textShootRate1", &WSGameEnd::textShootRate1);
    d.field("textScore2", &WSGameEnd::textScore2);
    d.field("textShootCount2", &WSGameEnd::textShootCount2);
    d.field("textShootRate2", &WSGameEnd::textShootRate2);
    d.field("bgWin", &WSGameEnd::bgWin);
    d.field("bgLose", &WSGameEnd::bgLose);
    d.field("waitingImages", &WSGameEnd::waitingImages);
    d.field("panelWsLoading", &WSGameEnd::panelWsLoading);
    d.action("wsUpdate", &WSGameEnd::wsUpdate);
}

void WSGameEnd::start() {
    ws.panelWsLoading = panelWsLoading;
    qe::show(bgWin, false);
    qe::show(bgLose, false);
    wsUpdate();
}

void WSGameEnd::wsUpdate() {
    // The totals stay in the match fields, so a retry sends the same figures.
    std::string id = std::to_string(multiEndEngine::id());
    startRoutine(ws.send(
        "wsGameEnd", id,
        {{"id", id},
         {"score", std::to_string(multiEndEngine::score())},
         {"shootcount", std::to_string(multiEndEngine::shootedCount())},
         {"time", std::to_string(multiEndEngine::multiTime())}},
        [this](const std::string& body) { onGameEnd(body); }, [this] { wsUpdate(); }));
}

void WSGameEnd::onGameEnd(const std::string& body) {
    BaseGameEndModel reply;
    if (!ws.accept(body, reply, [this] { wsUpdate(); })) return;
    fillData(reply.data);
    adManager::showEndGecis();
}

// youWin alone picks the background, even while the rival has yet to play. The sound has three
// cases: a loss plays lose, a win with the rival still waiting plays winner, and a win over a
// rival who has played plays win.
void WSGameEnd::fillData(const GameEndModel& m) {
    qe::setText(textScore1, std::to_string(m.youScore));
    qe::setText(textShootCount1, std::to_string(m.youShootCount));
    qe::setText(textShootRate1, getRateString(m.youScore, m.youShootCount));
    qe::show(bgWin, m.youWin);
    qe::show(bgLose, !m.youWin);
    if (soundsEngine* s = soundsEngine::Instance())
        s->PlaySound(!m.youWin ? Sound::lose : m.isRivalWaiting ? Sound::winner : Sound::win);
    for (const qe::ObjRef& o : waitingImages)
        qe::show(o, m.isRivalWaiting);
    // There are no rival figures to show yet, so the three texts are blanked. Returning here keeps
    // zeros and a "%0" rate from appearing as if they were a result.
    if (m.isRivalWaiting) {
        for (const qe::ObjRef* t : {&textScore2, &textShootCount2, &textShootRate2})
            qe::setText(*t, "");
        return;
    }
    qe::setText(textScore2, std::to_string(m.rivalScore));
    qe::setText(textShootCount2, std::to_string(m.rivalShootCount));
    qe::setText(textShootRate2, getRateString(m.rivalScore, m.rivalShootCount));
}

std::string WSGameEnd::getRateString(int score, int shootCount) {
    // Also keeps the division below from running with zero shots.
    if (shootCount <= 0) return "%0";
    // Widened before multiplying, since a score above about 21 million times 100 would overflow a
    // 32-bit int. For example, 7 hits in 9 shots give 700 / 9 = 77, shown as "%77".
    return "%" + std::to_string(static_cast<long long>(score) * 100 / shootCount);
}
