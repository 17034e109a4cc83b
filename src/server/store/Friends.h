#pragma once
// Friends: a player's own short list of other players (one-way: adding someone puts them on the
// adder's list only), and finding players by name to add.
#include "server/db/Database.h"

#include <string>
#include <vector>

namespace server {

inline constexpr int maxFriends = 10;
inline constexpr int minSearchCharacters = 4;
inline constexpr int maxSearchRows = 20;

// One row of a FriendsModel list. The entry's id is the friend's user id, which one list never
// holds twice, so an entry the client appends from a search keeps the same id as after a reload.
struct FriendRow {
    long long userId = 0;
    std::string username;
    int userChar = 0;
};

bool listFriends(db::Database& db, long long playerId, std::vector<FriendRow>& out);
// Players whose folded name holds `key` (already case-folded), not the player, not a friend, not a
// bot; by name, at most maxSearchRows.
bool searchPlayers(db::Database& db, long long playerId, const std::string& key, std::vector<FriendRow>& out);

enum class FriendAdd { added, self, unknown, already, full, failed };
enum class FriendRemove { removed, notFriend, failed };

FriendAdd addFriend(db::Database& db, long long playerId, long long friendId, long long now);
FriendRemove removeFriend(db::Database& db, long long playerId, long long friendId);

// `text` with '\', '%' and '_' escaped by '\', for LIKE ... ESCAPE '\'.
std::string escapeLike(const std::string& text);

} // namespace server
