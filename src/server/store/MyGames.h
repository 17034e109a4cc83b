#pragma once
// What a player finds in My games: matches waiting for their play, ended matches with their result,
// invitations from other players; the count on the My games badge; the notification of a match the
// player has not been told about; and invitations themselves.
#include "server/db/Database.h"

#include <string>
#include <vector>

namespace server {

// The `gameResult` of a My games row: the index of its status picture.
namespace gameResult {
inline constexpr int waiting = 0; // the player has played; the opponent has not yet
inline constexpr int won = 1;
inline constexpr int lost = 2;
inline constexpr int draw = 3;
inline constexpr int expired = 4; // the time ran out before this player (or anyone) played
} // namespace gameResult

inline constexpr int maxEndedRows = 30; // ended matches listed, newest first

struct MyGameRow {
    long long id = 0; // a match, or an invitation in the invite list
    int gameType = 0;
    std::string gameTitle; // the opponent's name; empty for an event match nobody has joined yet
    std::string gameScore; // "own - theirs" for ended matches, "?" for a side that has not played
    std::string gameScene;
    int gameResult = gameResult::waiting;
    int userChar = 0;
    bool told = true;     // the player has been told about this match
    bool hasRival = true; // false for an event match nobody has joined yet
};

struct MyGames {
    std::vector<MyGameRow> active, ended, invites;
};

// The three lists, newest first, as of `now` (a match past its time limit counts as expired).
bool readMyGames(db::Tx& tx, long long playerId, long long now, MyGames& out);
// Marks matches as told (they were listed or notified). Call inside a write transaction.
bool markTold(db::Tx& tx, long long playerId, const std::vector<long long>& matchIds);
// Matches waiting for the player's play plus invitations received: the My games badge.
bool myGamesCount(db::Tx& tx, long long playerId, long long now, int& out);

struct Notice {
    long long matchId = 0; // 0: nothing to tell
    int gameType = 0;
    std::string rivalName;
    int rivalChar = 0;
};

// The newest match with an opponent that the player has not been told about. The told flags decide,
// not the game's marker: a bot may join an older match after the game has listed newer ones.
bool newestUntold(db::Tx& tx, long long playerId, Notice& out);
// Marks one notice told; false when a concurrent request told it first.
bool tellOnce(db::Tx& tx, long long playerId, long long matchId);

enum class InviteResult { sent, unknown, self, twice, pending, limit, failed };
inline constexpr int maxOpenInvites = 20; // invitations a player may have sent and not yet answered

// An invitation from `fromId` to `toId` (a player, not a bot).
InviteResult invite(db::Database& db, long long fromId, long long toId, long long now);

enum class AnswerResult { accepted, rejected, gone, failed };
// The invited player's answer; accepting opens a friendly match of `scenes` for both.
AnswerResult answerInvite(db::Database& db, long long playerId, long long inviteId, bool accept,
                          const std::string& scenes, long long now, long long timeLimitSeconds);

} // namespace server
