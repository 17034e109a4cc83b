/*
 * Shows the ranking of the event currently on the event screen, in place of its card.
 * getEventLeaderboard stores which ranking is wanted, swaps the panels and sends the request; the
 * accepted reply goes to fillData, which copies one template per entry. win and gType are kept as
 * members because they are needed twice, for the request and later for choosing the templates.
 * Rows live until the next request clears them, so closing the panel leaves them in place.
 */
#include "online/WSEventLeaderboard.h"

#include "online/EventUi.h"
#include "online/OnlineText.h"
#include "online/WSEvent.h"
#include "online/eventFlagRatio.h"
#include "online/resCharSprites.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/ui/UiRefs.h"

void WSEventLeaderboard::describe(qe::Describer& d) {
    d.field("panelEvent", &WSEventLeaderboard::panelEvent);
    d.field("panelLeaderboard", &WSEventLeaderboard::panelLeaderboard);
    d.field("panelWsLoading", &WSEventLeaderboard::panelWsLoading);
    d.field("imageCup", &WSEventLeaderboard::imageCup);
    d.field("winnerLbl", &WSEventLeaderboard::winnerLbl);
    d.field("charSprites", &WSEventLeaderboard::charSprites);
    d.field("flagSprites", &WSEventLeaderboard::flagSprites);
    d.field("flagRatio", &WSEventLeaderboard::flagRatio);
    d.field("templates", &WSEventLeaderboard::templates);
    d.field("disabledTemplate", &WSEventLeaderboard::disabledTemplate);
    d.field("rowSpacing", &WSEventLeaderboard::rowSpacing);
    d.action("getEventLeaderboard", &WSEventLeaderboard::getEventLeaderboard);
    d.action("actionBack", &WSEventLeaderboard::actionBack);
    d.action("showLeaderboard", &WSEventLeaderboard::showLeaderboard);
    d.action("wsUpdate", &WSEventLeaderboard::wsUpdate);
}

void WSEventLeaderboard::start() {
    ws.panelWsLoading = panelWsLoading;
    for (const qe::ObjRef& t : templates)
        qe::show(t, false); // templates are copied, never shown themselves
    qe::show(disabledTemplate, false);
    qe::show(panelLeaderboard, false); // opened by its buttons
}

// Flag 0 is fully transparent, and anything other than 0 or 1 gets the second side's red.
qe::Color WSEventLeaderboard::getFlagColor(int flag) {
    if (flag == 0) return {0, 0, 0, 0};
    if (flag == 1) return {0, 0.3f, 1, 1};
    return {1, 0.2f, 0, 1};
}

// Returns 3 for the disabled template, else an index into templates. With winnerCount 10, w 0 and
// type 13, rank 2 gives 0, rank 4 gives 2, rank 5 gives 1 and rank 11 gives 3. The cut-off is
// tested first, so with winnerCount 2 even rank 3 gets the disabled row. For w 1 or type 14 there
// is no cut-off.
int WSEventLeaderboard::templateFor(int rank, int winnerCount, int w, int gameType) {
    if (w != 1 && gameType != 14 && rank > winnerCount) return 3;
    if (rank <= 3) return 0;
    return rank % 2 == 1 ? 1 : 2;
}

// win has to be set before wsUpdate, which sends it.
void WSEventLeaderboard::getEventLeaderboard(int w) {
    win = w;
    qe::show(imageCup, win != 0);
    qe::show(winnerLbl, win != 0);
    showLeaderboard(true);
    wsUpdate();
}

void WSEventLeaderboard::showLeaderboard(bool isActive) {
    online::click();
    qe::show(panelLeaderboard, isActive);
    qe::show(panelEvent, !isActive);
}

void WSEventLeaderboard::actionBack() {
    showLeaderboard(false);
}

// The old rows go before the request is sent, so they don't stand under the new heading while it
// runs. Without a current event, type 0 is asked for.
void WSEventLeaderboard::wsUpdate() {
    if (ws.isRunning) return;
    EventModel* e = WSEvent::getCurrentModel();
    clearRows();
    gType = e ? e->gameType : 0;
    if (eventFlagRatio* bar = flagRatio ? flagRatio->get<eventFlagRatio>() : nullptr) bar->setUI(gType);
    std::string type = std::to_string(gType);
    startRoutine(ws.send(
        "wsEventLeaderboard", type, {{"eventGameType", type}, {"win", std::to_string(win)}},
        [this](const std::string& body) { onReply(body); }, [this] { wsUpdate(); }));
}

void WSEventLeaderboard::onReply(const std::string& body) {
    qe::logLine("SS! successRequest: [EventLeaderboardRequest] " + body);
    BaseEventLeaderboardModel reply;
    if (!ws.accept(body, reply, [this] { wsUpdate(); })) return;
    fillData(reply.data);
}

void WSEventLeaderboard::clearRows() {
    for (qe::ObjRef& r : list)
        if (qe::GameObject* o = r.get()) runtime().destroy(o);
    list.clear();
}

void WSEventLeaderboard::fillData(const std::vector<EventLeaderboardModel>& rows) {
    resCharSprites* avatars = charSprites ? charSprites->get<resCharSprites>() : nullptr;
    float y = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const EventLeaderboardModel& m = rows[i];
        // The rank is the entry's place in the reply, so the service's order decides it. An entry
        // skipped for want of a template still uses up its rank but leaves no gap.
        int rank = static_cast<int>(i) + 1;
        int t = templateFor(rank, m.winnerCount, win, gType);
        qe::GameObject* source =
            t == 3 ? disabledTemplate.get()
                   : (static_cast<size_t>(t) < templates.size() ? templates[static_cast<size_t>(t)].get()
                                                                : nullptr);
        if (!source) continue;
        qe::GameObject* row = runtime().instantiate(*source, {}, {});
        if (!row) continue;
        runtime().setParent(row, gameObject);
        if (row->rect && source->rect) {
            *row->rect = *source->rect;
            // Each row starts from its own template's position and moves down by the heights
            // already used. With spacing 10, a first row of height 100 and a second of 80 put the
            // third 110 + 90 = 200 down.
            row->rect->anchoredPosition.y -= y;
            y += source->rect->sizeDelta.y + rowSpacing;
        }
        // The templates were hidden in start, so the copy is switched on explicitly.
        row->setActive(true);
        qe::setText(eventui::child(row, 0), std::to_string(rank) + ".");
        qe::setText(eventui::child(row, 1), m.username.value_or(""));
        qe::setText(eventui::child(row, 2), std::to_string(m.score));
        qe::setPicture(eventui::child(row, 3), eventui::pick(flagSprites, m.flag));
        qe::setPicture(eventui::child(row, 4), avatars ? avatars->getCharSprite(m.userChar) : std::string());
        // For flag 0 the template's own colour stays, as getFlagColor would make the child
        // invisible.
        if (m.flag > 0) eventui::tint(eventui::child(row, 5), getFlagColor(m.flag));
        list.push_back(row);
    }
}
