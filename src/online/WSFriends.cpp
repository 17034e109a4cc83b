/*
 * Shows the friend list or search results in one set of rows and handles the add, remove and
 * invite buttons on them. A button press stores its entry in lastModel and sends a request; the
 * reply handler then works from lastModel. The fetched friends live in GameSession and so outlast
 * this component, while list holds just the rows now on screen. A change to the friends therefore
 * has to reach both.
 */
#include "online/WSFriends.h"

#include "online/OnlineText.h"
#include "online/Rows.h"
#include "online/popupEngine.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiRefs.h"
#include "session/GameSession.h"

using online::child;

void WSFriends::describe(qe::Describer& d) {
    d.field("panelFriends", &WSFriends::panelFriends);
    d.field("invateField", &WSFriends::invateField);
    d.field("panelWsLoading", &WSFriends::panelWsLoading);
    d.field("charSprites", &WSFriends::charSprites);
    d.field("friendPrefab", &WSFriends::friendPrefab);
    d.field("noRowPrefab", &WSFriends::noRowPrefab);
    d.field("rowSpacing", &WSFriends::rowSpacing);
    d.action("actionFriendList", &WSFriends::actionFriendList);
    d.action("actionClear", &WSFriends::actionClear);
    d.action("actionFriendSearch", &WSFriends::actionFriendSearch);
    d.action("closeFriendPanel", &WSFriends::closeFriendPanel);
}

// Returns a reference into the session, so what callers push or erase changes the kept list
// itself.
BaseFriendsModel& WSFriends::friendModel() {
    return GameSession::current().online.friends;
}

// Tells a list that was fetched and is empty from one that was not fetched yet; the size alone
// could not.
bool& WSFriends::hasFriendModel() {
    return GameSession::current().online.hasFriends;
}

bool& WSFriends::willOpen() {
    return GameSession::current().online.friendsWillOpen;
}

void WSFriends::start() {
    ws.panelWsLoading = panelWsLoading;
    for (const qe::ObjRef& p : friendPrefab)
        qe::show(p, false); // templates are copied, never shown themselves
    qe::show(noRowPrefab, false);
}

void WSFriends::openPanel() {
    if (!willOpen()) return;
    // Cleared before the work starts, because update calls this every frame: one request to open
    // must give one fetch or redraw. The first opening fetches, and later ones redraw the kept
    // list through actionClear.
    willOpen() = false;
    if (hasFriendModel())
        actionClear();
    else
        actionFriendList();
}

void WSFriends::actionFriendList() {
    startRoutine(ws.send(
        "wsFriendlist", "", {}, [this](const std::string& body) { onFriendList(body); },
        [this] { actionFriendList(); }));
}

void WSFriends::onFriendList(const std::string& body) {
    BaseFriendsModel reply;
    if (!ws.accept(body, reply, [this] { actionFriendList(); })) return;
    friendModel() = reply;
    hasFriendModel() = true;
    // Drawn with showAdd false, so these rows offer remove instead of add.
    fillData(friendModel().data, false);
}

// Empties the search field and puts the kept friends back in place of any search results. Without
// a fetched list it leaves just the "nofriend" row.
void WSFriends::actionClear() {
    if (qe::TextInput* in = qe::inputOf(invateField)) in->setText("");
    if (hasFriendModel()) {
        fillData(friendModel().data, false);
        return;
    }
    clearData();
    noRowData(false);
}

std::string WSFriends::fieldText() const {
    qe::TextInput* in = qe::inputOf(invateField);
    return in ? in->text : std::string();
}

void WSFriends::actionFriendSearch() {
    online::click();
    std::string name = fieldText();
    // Counts characters, not bytes: three letters of two bytes each take 6 bytes but count as 3,
    // so the search is refused.
    if (qe::utf8Length(name) < minSearchChars) {
        popupEngine::friendMessage(nullptr, online::text("error"), online::text("minsearchchar"));
        return;
    }
    // With 9 kept friends the search goes out, with 10 it is refused. Before a list has been
    // fetched there is nothing to count, so the search is let through.
    if (hasFriendModel() && static_cast<int>(friendModel().data.size()) >= maxFriends) {
        popupEngine::friendMessage(nullptr, online::text("error"), online::text("maxfriendcount"));
        return;
    }
    startRoutine(ws.send(
        "wsFriendSearch", name, {{"username", name}}, [this](const std::string& body) { onSearch(body); },
        nullptr));
}

void WSFriends::onSearch(const std::string& body) {
    BaseFriendsModel reply;
    if (!ws.accept(body, reply, nullptr)) return;
    fillData(reply.data, true); // search results are not kept
}

void WSFriends::closeFriendPanel() {
    online::click();
    qe::show(panelFriends, false);
}

void WSFriends::actionAddFriend(const FriendsModel& entry) {
    online::click();
    // Copied because the reply comes later, when the row that held the entry may be gone. Remove
    // and invite do the same.
    lastModel = entry;
    wsAdd();
}

void WSFriends::wsAdd() {
    std::string id = std::to_string(lastModel.userId);
    startRoutine(ws.send(
        "wsFriendAdd", id, {{"user2Id", id}}, [this](const std::string& body) { onAdd(body); }, nullptr));
}

void WSFriends::onAdd(const std::string& body) {
    BaseSuccessModel reply;
    if (!ws.accept(body, reply, nullptr)) return;
    popupEngine::friendMessage(nullptr, online::text("success"), online::text("fadded"));
    // The entry must join the kept list before actionClear, which redraws the rows from that list
    // and so makes the new friend visible.
    addFriendData(lastModel);
    actionClear();
}

void WSFriends::addFriendData(const FriendsModel& entry) {
    if (hasFriendModel()) friendModel().data.push_back(entry);
}

void WSFriends::actionRemoveFriend(const FriendsModel& entry) {
    online::click();
    lastModel = entry;
    wsRemove();
}

void WSFriends::wsRemove() {
    std::string id = std::to_string(lastModel.userId);
    startRoutine(ws.send(
        "wsFriendRemove", id, {{"id", id}}, [this](const std::string& body) { onRemove(body); }, nullptr));
}

void WSFriends::onRemove(const std::string& body) {
    BaseSuccessModel reply;
    if (!ws.accept(body, reply, nullptr)) return;
    popupEngine::friendMessage(nullptr, online::text("success"), online::text("fremoved"));
    removeFriendData(lastModel.id);
}

// Drops one friend from the kept list and the matching row without rebuilding the rest. Both use
// the same index, which relies on fillData having built the rows in list order: removing the
// second of three friends takes index 1 from each. The loop stops at the first match, since the
// erase shifts the later entries.
void WSFriends::removeFriendData(int id) {
    if (!hasFriendModel()) return;
    std::vector<FriendsModel>& friends = friendModel().data;
    for (size_t i = 0; i < friends.size(); ++i) {
        if (friends[i].id != id) continue;
        friends.erase(friends.begin() + static_cast<std::ptrdiff_t>(i));
        online::removeRow(runtime(), list, i);
        break;
    }
    // When the last friend has gone, the "nofriend" row takes the empty place.
    if (list.empty()) noRowData(false);
}

void WSFriends::actionFriendInvate(const FriendsModel& entry) {
    online::click();
    lastModel = entry;
    wsInvite();
}

void WSFriends::wsInvite() {
    std::string id = std::to_string(lastModel.userId);
    startRoutine(ws.send(
        "wsFriendInvate", id,
        {{"user2Id", id},
         {"username", lastModel.username.value_or("")},
         {"userChar2", std::to_string(lastModel.userChar)}},
        [this](const std::string& body) { onInvite(body); }, nullptr));
}

void WSFriends::onInvite(const std::string& body) {
    BaseSuccessModel reply;
    if (!ws.accept(body, reply, nullptr)) return;
    popupEngine::invatedMessage(nullptr);
}

void WSFriends::clearData() {
    online::clearRows(runtime(), list);
}

void WSFriends::fillData(const std::vector<FriendsModel>& model, bool showAdd) {
    clearData();
    for (const FriendsModel& e : model) {
        // The row count before adding picks the template: 0 rows gives template 1, 1 row gives
        // template 0, and so on in turn. If that template is missing, the first one is used
        // instead.
        size_t t = list.size() % 2 == 0 ? 1 : 0;
        qe::GameObject* source = t < friendPrefab.size() ? friendPrefab[t].get() : nullptr;
        if (!source && !friendPrefab.empty()) source = friendPrefab.front().get();
        qe::GameObject* row = online::addRow(runtime(), list, source, rowSpacing);
        if (!row) continue;
        online::childText(row, 1, e.username.value_or(""));
        // Child 2 is the add button and child 3 the remove button; showAdd makes exactly one of
        // them visible. Child 4, invite, is shown in both cases.
        online::childShow(row, 2, showAdd);
        online::childShow(row, 3, !showAdd);
        online::childShow(row, 4, true);
        online::childText(child(row, 4), 0, online::text("invite"));
        online::childPicture(row, 5, online::avatar(charSprites, e.userChar));
        // The entry is captured by value, because the model may be a reply that ends with
        // onSearch, long before the button is pressed.
        online::onPress(child(row, 2), [this, e] { actionAddFriend(e); });
        online::onPress(child(row, 3), [this, e] { actionRemoveFriend(e); });
        online::onPress(child(row, 4), [this, e] { actionFriendInvate(e); });
    }
    noRowData(showAdd);
}

// The notice is added to list like a normal row, so the next clearData removes it too, and the
// check for an empty list prevents a second one. A search without results reads "norow", an empty
// friend list "nofriend".
void WSFriends::noRowData(bool showAdd) {
    if (!list.empty()) return;
    qe::GameObject* row = online::addRow(runtime(), list, noRowPrefab.get(), rowSpacing);
    online::childText(row, 0, online::text(showAdd ? "norow" : "nofriend"));
}
