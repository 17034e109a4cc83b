/*
 * Shows one of several leaderboards, chosen by a row of buttons, and separately fills a list with
 * sample rows. The choice is kept in gameCups: the buttons, the heading and the request all read
 * it, so it has to be set before buttonStateHelper and wsUpdate run. An accepted reply replaces
 * all the rows. leaderboardList sends no request and builds its rows once, at start.
 */
#include "online/WSLeaderboard.h"

#include "online/OnlineText.h"
#include "online/Rows.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiRefs.h"

void WSLeaderboard::describe(qe::Describer& d) {
    d.field("pointArrays", &WSLeaderboard::pointArrays);
    d.field("cupImage", &WSLeaderboard::cupImage);
    d.field("cupSprites", &WSLeaderboard::cupSprites);
    d.field("cupText", &WSLeaderboard::cupText);
    d.field("pointTexts", &WSLeaderboard::pointTexts);
    d.field("buttons", &WSLeaderboard::buttons);
    d.field("buttonSprites", &WSLeaderboard::buttonSprites);
    d.field("panelWsLoading", &WSLeaderboard::panelWsLoading);
    d.field("charSprites", &WSLeaderboard::charSprites);
    d.field("leaderboardPrefabWinner", &WSLeaderboard::leaderboardPrefabWinner);
    d.field("leaderboardPrefab", &WSLeaderboard::leaderboardPrefab);
    d.field("rowSpacing", &WSLeaderboard::rowSpacing);
    d.action("actionLeaderboardChange", &WSLeaderboard::actionLeaderboardChange);
    d.action("wsUpdate", &WSLeaderboard::wsUpdate);
}

void WSLeaderboard::start() {
    ws.panelWsLoading = panelWsLoading;
    qe::show(leaderboardPrefabWinner, false); // templates are copied, never shown themselves
    for (const qe::ObjRef& p : leaderboardPrefab)
        qe::show(p, false);
    gameCups = Cups::totalPoint;
    buttonStateHelper();
    wsUpdate();
}

void WSLeaderboard::actionLeaderboardChange(int i) {
    online::click();
    // An index outside 0 to 4 keeps the present board, which is then simply requested again.
    if (i >= 0 && i <= 4) gameCups = static_cast<Cups>(i);
    buttonStateHelper();
    wsUpdate();
}

// Button positions match the numeric values of Cups. With gameCups at 2, button 2 gets picture 1
// and the others picture 0; a picture missing from buttonSprites leaves the button as it is.
void WSLeaderboard::buttonStateHelper() {
    cupStateHelper();
    for (size_t i = 0; i < buttons.size(); ++i) {
        size_t chosen = static_cast<int>(i) == static_cast<int>(gameCups) ? 1 : 0;
        if (chosen < buttonSprites.size()) qe::setPicture(buttons[i], buttonSprites[chosen]);
    }
}

// The total board has a text heading and fills the point texts; the other boards show a cup
// picture and blank those texts. The cup's numeric value is the index into cupSprites, so the
// order of that list must follow the enum.
void WSLeaderboard::cupStateHelper() {
    if (gameCups == Cups::totalPoint) {
        qe::show(cupImage, false);
        qe::show(cupText, true);
        setPointText(true);
        return;
    }
    qe::show(cupText, false);
    qe::show(cupImage, true);
    size_t cup = static_cast<size_t>(gameCups);
    if (cup < cupSprites.size()) qe::setPicture(cupImage, cupSprites[cup]);
    setPointText(false);
}

void WSLeaderboard::setPointText(bool active) {
    for (size_t j = 0; j < pointTexts.size(); ++j) {
        std::string points = j < pointArrays.size() ? pointArrays[j] : std::string();
        // No space is put between the two parts, so one has to come from the points string or the
        // translated word. A text without an entry in pointArrays shows just the word in brackets.
        qe::setText(pointTexts[j], active ? "(" + points + online::text("point") + ")" : std::string());
    }
}

void WSLeaderboard::wsUpdate() {
    // Read at the time of sending, so a retry asks for the board chosen by then, not the one of
    // the failed request.
    std::string type = std::to_string(static_cast<int>(gameCups));
    startRoutine(ws.send(
        "wsLeaderboard", "", {{"leaderboardType", type}},
        [this](const std::string& body) { onLeaderboard(body); }, [this] { wsUpdate(); }));
}

void WSLeaderboard::onLeaderboard(const std::string& body) {
    BaseLeaderboardModel reply;
    if (!ws.accept(body, reply, [this] { wsUpdate(); })) return;
    fillData(reply.data);
}

void WSLeaderboard::clearData() {
    online::clearRows(runtime(), list);
}

void WSLeaderboard::fillData(const std::vector<LeaderboardModel>& model) {
    clearData();
    for (const LeaderboardModel& e : model) {
        size_t place = list.size() + 1; // the client numbers by position, not by the reply's rank
        qe::GameObject* source = nullptr;
        // Places 1 to 3 share the winner template. After that the remainder by 2 is the index:
        // place 4 takes template 0, place 5 template 1, place 6 template 0 again. If the index is
        // past the end, source stays null.
        if (place <= 3)
            source = leaderboardPrefabWinner.get();
        else if (place % 2 < leaderboardPrefab.size())
            source = leaderboardPrefab[place % 2].get();
        qe::GameObject* row = online::addRow(runtime(), list, source, rowSpacing);
        // A row that could not be made is skipped, and the loop goes on with the next entry.
        if (!row) continue;
        online::childText(row, 0, std::to_string(place) + ".");
        online::childText(row, 1, e.username.value_or(""));
        online::childText(row, 2, std::to_string(e.score));
        online::childPicture(row, 3, online::avatar(charSprites, e.userChar));
    }
}

void leaderboardList::describe(qe::Describer& d) {
    d.field("item0", &leaderboardList::item0);
    d.field("item1", &leaderboardList::item1);
    d.field("rowSpacing", &leaderboardList::rowSpacing);
}

// Hides both items, then copies item1 for each sample row. Scores fall by 2 from 100: row 1 shows
// 100, row 2 shows 98 and row 3 shows 96.
void leaderboardList::start() {
    qe::show(item0, false);
    qe::show(item1, false);
    for (int n = 1; n <= sampleRows; ++n) {
        qe::GameObject* row = online::addRow(runtime(), list, item1.get(), rowSpacing);
        online::childText(row, 0, std::to_string(n) + ".");
        online::childText(row, 1, "username");
        online::childText(row, 2, std::to_string(100 - 2 * (n - 1)));
    }
}
