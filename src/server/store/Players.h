#pragma once
// Players: known by the device's uuid, made on their first request.
#include "server/EventSchedule.h"
#include "server/db/Database.h"

#include <string>

namespace server {

struct Player {
    long long id = 0;
    std::string uuid;
    std::string username;
    int userChar = 0;
    bool nameChanged = false;
    long long point = 0;
    bool isBot = false;
};

// The figures of a profile that come from matches, cups and events.
struct ProfileCounts {
    int played = 0;
    int winCount = 0;
    int bronzeWinCount = 0;
    int silverWinCount = 0;
    int goldWinCount = 0;
    int allstarWinCount = 0;
    long long point = 0; // as it stands now, after matches ended in this request
    int myGamesCount = 0;
    bool hasEvent = false;
};

enum class RenameResult { done, taken, alreadyChanged, failed };

// The player of this device; one is created on its first request, with a default name that no
// other player has ("Player" and a number). False when the database fails.
bool findOrCreatePlayer(db::Database& db, const std::string& uuid, Player& out);
// The columns of a player as selected by playerColumns, starting at `column` of `row`.
inline constexpr const char* playerColumns = "id, uuid, username, user_char, name_changed, point, is_bot";
Player playerFromRow(const db::Rows& rows, size_t row, size_t column = 0);
// By id inside a transaction; false when there is none.
bool playerById(db::Tx& tx, long long id, Player& out);

// `events` and `now` tell whether an event runs (hasEvent).
bool profileCounts(db::Database& db, long long playerId, const EventSchedule& events, long long now,
                   ProfileCounts& out);
bool setAvatar(db::Database& db, long long playerId, int avatar);
// The one name change a player has: `name` is shown, `key` (its case-folded form) must be free.
RenameResult rename(db::Database& db, long long playerId, const std::string& name, const std::string& key);

} // namespace server
