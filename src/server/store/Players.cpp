/*
 * Looks up, creates and changes rows of the players table. findOrCreatePlayer tries a read
 * transaction first and opens a write transaction only for a uuid it did not find, where it looks
 * again before inserting. Names are kept twice, as shown in username and as a comparison key in
 * name_key; keyTaken tests that key for both default names and renames, so the two columns have to
 * change together.
 */
#include "server/store/Players.h"

#include "server/Text.h"

namespace server {

using db::Mode;
using db::Outcome;
using db::Rows;
using db::Tx;

namespace {

// playerFromRow reads these columns by position, so both statements have to keep the order of its
// offsets.
const char* const selectPlayerSql =
    "SELECT id, uuid, username, user_char, name_changed, point, is_bot FROM players WHERE uuid = ?";
const char* const playerByIdSql =
    "SELECT id, uuid, username, user_char, name_changed, point, is_bot FROM players WHERE id = ?";

// The return value tells whether the database worked and `found` whether the player exists, so a
// missing player gives true with `found` false.
bool readPlayer(Tx& tx, const std::string& uuid, Player& out, bool& found) {
    Rows r = tx.query(selectPlayerSql, {uuid});
    found = !r.empty();
    if (found) out = playerFromRow(r, 0);
    return tx.ok();
}

// `exceptId` leaves the player's own row out, so a new name that folds to the key they already
// have is not reported as taken.
bool keyTaken(Tx& tx, const std::string& key, long long exceptId) {
    return !tx.query("SELECT id FROM players WHERE name_key = ? AND id <> ?", {key, exceptId}).empty();
}

} // namespace

// `column` is where the player's seven columns begin, so they may sit inside a wider row: with
// column 2 the id is read from 2 and is_bot from 8.
Player playerFromRow(const Rows& rows, size_t row, size_t column) {
    Player p;
    p.id = rows.integer(row, column);
    p.uuid = rows.text(row, column + 1);
    p.username = rows.text(row, column + 2);
    p.userChar = static_cast<int>(rows.integer(row, column + 3));
    p.nameChanged = rows.integer(row, column + 4) != 0;
    p.point = rows.integer(row, column + 5);
    p.isBot = rows.integer(row, column + 6) != 0;
    return p;
}

bool playerById(Tx& tx, long long id, Player& out) {
    Rows r = tx.query(playerByIdSql, {id});
    if (r.empty()) return false;
    out = playerFromRow(r, 0);
    return true;
}

bool findOrCreatePlayer(db::Database& db, const std::string& uuid, Player& out) {
    bool found = false;
    if (db.transact(Mode::read, [&](Tx& tx) { return readPlayer(tx, uuid, out, found); }) !=
        Outcome::committed)
        return false;
    if (found) return true;
    return db.transact(Mode::write, [&](Tx& tx) {
        if (!readPlayer(tx, uuid, out, found)) return false;
        if (found) return true; // made by another request meanwhile
        // A placeholder key that no name can have ('#' is not a name character) until the
        // id, and so the default name, is known.
        Rows made = tx.query("INSERT INTO players (uuid, username, name_key, created_at) "
                             "VALUES (?, '', ?, ?) RETURNING id",
                             {uuid, "#" + uuid, db::nowSeconds()});
        if (made.empty()) return false;
        long long id = made.integer(0, 0);
        // "Player<id>" is free unless someone took it as their chosen name; then a suffix.
        std::string name = "Player" + std::to_string(id);
        // With id 57, a taken "Player57" leads to "Player57-2", then "Player57-3", until a key is
        // free.
        for (int suffix = 2; keyTaken(tx, nameKey(name), id); ++suffix)
            name = "Player" + std::to_string(id) + "-" + std::to_string(suffix);
        tx.exec("UPDATE players SET username = ?, name_key = ? WHERE id = ?", {name, nameKey(name), id});
        return readPlayer(tx, uuid, out, found) && found;
    }) == Outcome::committed;
}

bool profileCounts(db::Database& db, long long playerId, const EventSchedule& events, long long now,
                   ProfileCounts& out) {
    return db.transact(Mode::read, [&](Tx& tx) {
        out = ProfileCounts{};
        Rows r = tx.query("SELECT played, win_count, bronze_wins, silver_wins, gold_wins, "
                          "allstar_wins, point FROM players WHERE id = ?",
                          {playerId});
        // An unknown player gives false just as a database failure does, with the counts left at
        // their defaults.
        if (r.empty()) return false;
        out.played = static_cast<int>(r.integer(0, 0));
        out.winCount = static_cast<int>(r.integer(0, 1));
        out.bronzeWinCount = static_cast<int>(r.integer(0, 2));
        out.silverWinCount = static_cast<int>(r.integer(0, 3));
        out.goldWinCount = static_cast<int>(r.integer(0, 4));
        out.allstarWinCount = static_cast<int>(r.integer(0, 5));
        out.point = r.integer(0, 6);
        out.hasEvent = events.anyRunning(now);
        return tx.ok();
    }) == Outcome::committed;
}

bool setAvatar(db::Database& db, long long playerId, int avatar) {
    return db.transact(Mode::write, [&](Tx& tx) {
        return tx.exec("UPDATE players SET user_char = ? WHERE id = ?",
                       {static_cast<long long>(avatar), playerId});
    }) == Outcome::committed;
}

// A rename works once: name_changed is tested first and set by the same update that stores the
// name. `key` has to be the folded form of `name`, since later checks for a taken name compare
// keys.
RenameResult rename(db::Database& db, long long playerId, const std::string& name, const std::string& key) {
    RenameResult result = RenameResult::failed;
    Outcome outcome = db.transact(Mode::write, [&](Tx& tx) {
        Rows r = tx.query("SELECT name_changed FROM players WHERE id = ?", {playerId});
        if (r.empty()) return false;
        if (r.integer(0, 0) != 0) {
            result = RenameResult::alreadyChanged;
            return false;
        }
        if (keyTaken(tx, key, playerId)) {
            result = RenameResult::taken;
            return false;
        }
        result = RenameResult::done;
        return tx.exec("UPDATE players SET username = ?, name_key = ?, name_changed = 1 WHERE id = ?",
                       {name, key, playerId});
    });
    // `done` is set before the update and the commit have run, so a failed outcome must replace
    // it.
    if (outcome == Outcome::failed) return RenameResult::failed;
    return result;
}

} // namespace server
