/*
 * Stores and searches friendships, where a row belongs to one player and names the other. Adding
 * or removing a friend changes only the row of the player who asked; the other player's list stays
 * as it is. Each function runs its own transaction, with reads in read mode and changes in write
 * mode. The changing functions carry their answer out of the transaction body in a captured
 * variable, which a failed outcome overrides.
 */
#include "server/store/Friends.h"

namespace server {

using db::Mode;
using db::Outcome;
using db::Rows;
using db::Tx;

namespace {

// Reads columns by position, so each query passed in must select id, username and avatar in that
// order.
std::vector<FriendRow> friendRows(const Rows& r) {
    std::vector<FriendRow> out;
    for (size_t i = 0; i < r.size(); ++i)
        out.push_back({r.integer(i, 0), r.text(i, 1), static_cast<int>(r.integer(i, 2))});
    return out;
}

} // namespace

// Puts a backslash before the characters LIKE treats specially, so they match themselves: a_b%
// becomes a\_b\%. The backslash is escaped too, or one typed by the player would change the
// meaning of the next character.
std::string escapeLike(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out;
}

bool listFriends(db::Database& db, long long playerId, std::vector<FriendRow>& out) {
    return db.transact(Mode::read, [&](Tx& tx) {
        out = friendRows(tx.query("SELECT p.id, p.username, p.user_char FROM friends f "
                                  "JOIN players p ON p.id = f.friend_id WHERE f.player_id = ? ORDER BY f.id",
                                  {playerId}));
        return tx.ok();
    }) == Outcome::committed;
}

bool searchPlayers(db::Database& db, long long playerId, const std::string& key,
                   std::vector<FriendRow>& out) {
    // The key is compared with name_key, so it must already be in that column's form. An empty key
    // gives %%, which matches every name up to the row limit.
    std::string pattern = "%" + escapeLike(key) + "%";
    return db.transact(Mode::read, [&](Tx& tx) {
        out = friendRows(tx.query("SELECT p.id, p.username, p.user_char FROM players p "
                                  "WHERE p.name_key LIKE ? ESCAPE '\\' AND p.id <> ? AND p.is_bot = 0 "
                                  "AND p.id NOT IN (SELECT friend_id FROM friends WHERE player_id = ?) "
                                  "ORDER BY p.name_key, p.id LIMIT ?",
                                  {pattern, playerId, playerId, static_cast<long long>(maxSearchRows)}));
        return tx.ok();
    }) == Outcome::committed;
}

FriendAdd addFriend(db::Database& db, long long playerId, long long friendId, long long now) {
    if (friendId == playerId) return FriendAdd::self;
    FriendAdd result = FriendAdd::failed;
    Outcome outcome = db.transact(Mode::write, [&](Tx& tx) {
        result = FriendAdd::failed;
        Rows other = tx.query("SELECT is_bot FROM players WHERE id = ?", {friendId});
        Rows already =
            tx.query("SELECT id FROM friends WHERE player_id = ? AND friend_id = ?", {playerId, friendId});
        Rows count = tx.query("SELECT COUNT(*) FROM friends WHERE player_id = ?", {playerId});
        // A failed query also yields no rows, which would otherwise be taken for an unknown player
        // below.
        if (!tx.ok()) return false;
        // A bot cannot answer an invitation, so it is no one to befriend.
        if (other.empty() || other.integer(0, 0) != 0)
            result = FriendAdd::unknown;
        else if (!already.empty())
            result = FriendAdd::already;
        else if (count.empty() || count.integer(0, 0) >= maxFriends)
            result = FriendAdd::full;
        else
            result = FriendAdd::added;
        // Returning false here ends the transaction without an insert, while result keeps the
        // reason. The tests above are ordered so that a full list still answers already for
        // someone who is on it.
        if (result != FriendAdd::added) return false;
        return tx.exec("INSERT INTO friends (player_id, friend_id, created_at) VALUES (?, ?, ?) "
                       "ON CONFLICT DO NOTHING",
                       {playerId, friendId, now});
    });
    if (outcome == Outcome::failed) return FriendAdd::failed;
    return result;
}

FriendRemove removeFriend(db::Database& db, long long playerId, long long friendId) {
    FriendRemove result = FriendRemove::failed;
    Outcome outcome = db.transact(Mode::write, [&](Tx& tx) {
        // RETURNING shows whether a row was there, so no separate lookup is needed. Finding none
        // is an answer, not an error, and the body still returns true.
        Rows gone = tx.query("DELETE FROM friends WHERE player_id = ? AND friend_id = ? RETURNING id",
                             {playerId, friendId});
        if (!tx.ok()) return false;
        result = gone.empty() ? FriendRemove::notFriend : FriendRemove::removed;
        return true;
    });
    if (outcome == Outcome::failed) return FriendRemove::failed;
    return result;
}

} // namespace server
