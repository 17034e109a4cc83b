// The friend list, finding players by name, adding and removing friends.
#include "server/store/Friends.h"
#include "server/Text.h"
#include "server/ops/Ops.h"

namespace server {

namespace {

// The friend list and the player search both answer in this shape, so a change here reaches both.
// id and userId carry the same number. With no rows the reply is still a success, holding an empty
// array.
Envelope friendsModel(const std::vector<FriendRow>& rows) {
    qe::Json list = qe::Json::array();
    for (const FriendRow& r : rows)
        list.push_back(
            {{"id", r.userId}, {"userId", r.userId}, {"username", r.username}, {"userChar", r.userChar}});
    return Envelope::success(std::move(list));
}

} // namespace

Envelope wsFriendlist(Request& request) {
    std::vector<FriendRow> rows;
    if (!listFriends(request.db, request.player.id, rows))
        return request.refuse(refusal::busy, "refuse_busy");
    return friendsModel(rows);
}

Envelope wsFriendSearch(Request& request) {
    const std::string* typed = request.form.find("username");
    if (!typed) return request.refuse(refusal::missing, "refuse_missing");
    // Length is counted in code points rather than bytes: a precomposed é counts once although it
    // takes two bytes in UTF-8.
    std::vector<char32_t> text = trimmedPoints(*typed);
    if (text.size() < static_cast<size_t>(minSearchCharacters))
        return request.refuse("search_short", "search_short");
    std::vector<FriendRow> rows;
    // The trimmed text is encoded again and turned into a name key, so the search never sees the
    // raw field.
    if (!searchPlayers(request.db, request.player.id, nameKey(encodeUtf8(text)), rows))
        return request.refuse(refusal::busy, "refuse_busy");
    return friendsModel(rows);
}

Envelope wsFriendAdd(Request& request) {
    long long other = 0;
    if (auto refused = fieldRefusal(request, intField(request.form, "user2Id", other))) return *refused;
    // Every outcome except failed returns from inside the switch. failed breaks out and shares the
    // busy refusal below, which keeps a database failure apart from the refusals the player
    // caused.
    switch (addFriend(request.db, request.player.id, other, request.now)) {
    case FriendAdd::added:
        return request.confirm("friend_added");
    case FriendAdd::self:
        return request.refuse("friend_self", "friend_self");
    case FriendAdd::unknown:
        return request.refuse("friend_unknown", "friend_unknown");
    case FriendAdd::already:
        return request.refuse("friend_already", "friend_already");
    case FriendAdd::full:
        return request.refuse("friend_full", "friend_full");
    case FriendAdd::failed:
        break;
    }
    return request.refuse(refusal::busy, "refuse_busy");
}

Envelope wsFriendRemove(Request& request) {
    long long other = 0;
    // The friend's id arrives as "id" here, while wsFriendAdd reads it from "user2Id". other is
    // used only after fieldRefusal has let the read pass.
    if (auto refused = fieldRefusal(request, intField(request.form, "id", other))) return *refused;
    switch (removeFriend(request.db, request.player.id, other)) {
    case FriendRemove::removed:
        return request.confirm("friend_removed");
    case FriendRemove::notFriend:
        return request.refuse("friend_not", "friend_not");
    case FriendRemove::failed:
        break;
    }
    return request.refuse(refusal::busy, "refuse_busy");
}

} // namespace server
