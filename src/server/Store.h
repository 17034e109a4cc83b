#pragma once
// Everything the service keeps, behind one small interface. Each operation is one transaction of its
// own, so a handler never holds a lock between two calls and never sees half of another request's
// writes. Back ends: SQLite (one file, the default); PostgreSQL is to follow behind the same calls.
#include "server/Config.h"

#include <memory>
#include <string>

namespace server {

struct Player {
    long long id = 0;
    std::string uuid;
    std::string username;
    int userChar = 0;
    bool nameChanged = false;
    long long point = 0;
};

// The figures of a profile that come from matches, cups and events.
struct ProfileCounts {
    int played = 0;
    int winCount = 0;
    int bronzeWinCount = 0;
    int silverWinCount = 0;
    int goldWinCount = 0;
    int allstarWinCount = 0;
    int myGamesCount = 0;
    bool hasEvent = false;
};

enum class RenameResult { done, taken, alreadyChanged, failed };

class Store {
public:
    virtual ~Store() = default;

    // The database answers.
    virtual bool healthy() = 0;
    // The schema version that the migrations have reached.
    virtual int schemaVersion() = 0;

    // The player of this device; one is created on its first request, with a default name that no
    // other player has ("Player" and a number). False when the database fails.
    virtual bool player(const std::string& uuid, Player& out) = 0;
    virtual bool profileCounts(long long playerId, ProfileCounts& out) = 0;
    virtual bool setAvatar(long long playerId, int avatar) = 0;
    // The one name change a player has: `name` is shown, `key` (its case-folded form) must be free.
    virtual RenameResult rename(long long playerId, const std::string& name, const std::string& key) = 0;
};

// The back end that the configuration names: SQLite for a path (or an empty --database: quindle.sqlite
// in the data folder). Null with the reason when it cannot be opened or migrated.
std::unique_ptr<Store> openStore(const ServerConfig& config, std::string& error);

} // namespace server
