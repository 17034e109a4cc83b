#pragma once
// A match's results: each side starts, reports its totals once, and the match ends when both have
// reported, or expires when its time runs out first. The winner's figures rise in the same
// transaction that ends the match, and only the transaction that moves it out of play raises them,
// so no retry or concurrent report counts a match twice.
#include "server/Config.h"
#include "server/GameLimits.h"
#include "server/db/Database.h"

namespace server {

// Points a cup match adds to its winner, by gameType 0 to 3 (bronze, silver, gold, allstar).
inline constexpr long long cupPoints[] = {1, 2, 3, 10};

struct MatchTotals {
    long long score = 0;
    long long shots = 0;
    long long time = 0;

    bool operator==(const MatchTotals&) const = default;
};

// The GameEndModel of one side.
struct GameEndView {
    long long youScore = 0;
    long long youShootCount = 0;
    long long rivalScore = 0;
    long long rivalShootCount = 0;
    bool isRivalWaiting = true;
    bool youWin = false;
};

enum class StartResult { started, unknown, over, failed };

enum class ReportResult {
    stored,   // first report of this side
    repeated, // the same totals again: counted once, answered again
    unknown,  // no such match, or not the player's
    notStarted,
    over,         // ended or expired before this side reported
    different,    // this side reported other totals already
    tooSoon,      // sooner than minMatchSeconds after the start
    tooManyShots, // more throws than the match's games allow
    tooHigh,      // above what the match's games can score
    failed,
};

// Ends every match of the player that is due. One whose both sides have reported ends as usual (a
// bot reports as it joins, which may be after the player did: call this after joining bots). One
// still in play past its time (its stored end, or for a match that is no event's the configured
// limit after its last side joined, whichever comes first) ends as expired: the one side that reported wins
// it, cup and points as for any win; with no report nobody does. Lazy and stateless: whoever reads or writes
// a player's matches calls this first, inside the same transaction. False if the database failed.
bool settleExpiredMatches(db::Tx& tx, long long playerId, long long now, const ServerConfig& config);
// The same on its own, for readers: a read transaction that looks, and a write one only when a
// match is due. False if the database failed.
bool settleExpiredMatches(db::Database& db, long long playerId, long long now, const ServerConfig& config);

// Records the side's first start ("wsGameStart"); a later start keeps the first time.
StartResult startSide(db::Database& db, long long playerId, long long matchId, long long now,
                      const ServerConfig& config);

struct ResultReport {
    long long playerId = 0;
    long long matchId = 0;
    MatchTotals totals;
    long long now = 0;
};

// Stores the side's totals ("wsGameEnd") and ends the match when the other side has reported too.
// `out` is the side's view afterwards, for stored and repeated.
ReportResult reportResult(db::Database& db, const ResultReport& report, const GameLimits& limits,
                          const ServerConfig& config, GameEndView& out);

} // namespace server
