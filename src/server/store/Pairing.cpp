#include "server/store/Pairing.h"

#include "server/store/Matches.h"

namespace server {

using db::Rows;
using db::Tx;

namespace {

// The opponent of the player's newest match that has two sides; 0 when there is none.
const char* const lastOpponentSql =
    "SELECT o.player_id FROM match_sides mine JOIN match_sides o ON o.match_id = mine.match_id AND o.seat <> "
    "mine.seat WHERE mine.player_id = ? ORDER BY mine.match_id DESC LIMIT 1";

// The oldest waiting match of the cup opened by someone else, unless it is the player's last
// opponent or the opener's last opponent is the player.
const char* const oldestWaitingSql =
    "SELECT m.id, p.username FROM matches m JOIN match_sides s ON s.match_id = m.id AND s.seat = 1 "
    "JOIN players p ON p.id = s.player_id "
    "WHERE m.state = 0 AND m.game_type = ? AND m.event_id IS NULL AND s.player_id <> ? AND s.player_id <> ? "
    "AND COALESCE((SELECT o.player_id FROM match_sides last JOIN match_sides o ON o.match_id = last.match_id "
    "AND o.seat <> last.seat WHERE last.player_id = s.player_id ORDER BY last.match_id DESC LIMIT 1), 0) <> "
    "? "
    "ORDER BY m.id LIMIT 1";

const char* const ownWaitingSql =
    "SELECT m.id FROM matches m JOIN match_sides s ON s.match_id = m.id AND s.seat = 1 "
    "WHERE m.state = 0 AND m.game_type = ? AND m.event_id IS NULL AND s.player_id = ? LIMIT 1";

long long lastOpponent(Tx& tx, long long playerId) {
    Rows r = tx.query(lastOpponentSql, {playerId});
    return r.empty() ? 0 : r.integer(0, 0);
}

} // namespace

bool joinMatch(Tx& tx, long long matchId, long long playerId, long long now, long long timeLimitSeconds) {
    // Only the request that moves the match out of waiting may sit down: a concurrent one finds no
    // row here (PostgreSQL re-checks the condition after the other writer commits).
    Rows taken =
        tx.query("UPDATE matches SET state = 1, joined_at = ?, expires_at = ? WHERE id = ? AND state = 0 "
                 "RETURNING id",
                 {now, now + timeLimitSeconds, matchId});
    if (taken.empty()) return false;
    return tx.exec("INSERT INTO match_sides (match_id, seat, player_id, told) VALUES (?, 2, ?, 1)",
                   {matchId, playerId});
}

PairingResult pairOrOpen(Tx& tx, std::mt19937_64& random, long long playerId, int gameType, long long now,
                         long long timeLimitSeconds) {
    PairingResult result;
    const long long type = gameType;
    Rows own = tx.query(ownWaitingSql, {type, playerId});
    if (!tx.ok()) return result;
    if (!own.empty()) {
        result.outcome = Pairing::waiting;
        result.matchId = own.integer(0, 0);
        return result;
    }
    long long rival = lastOpponent(tx, playerId);
    // A few tries: a match found waiting may be taken by a concurrent request before this one's write.
    for (int attempt = 0; attempt < 4 && tx.ok(); ++attempt) {
        Rows found = tx.query(oldestWaitingSql, {type, playerId, rival, playerId});
        if (found.empty()) break;
        long long id = found.integer(0, 0);
        if (joinMatch(tx, id, playerId, now, timeLimitSeconds)) {
            result.outcome = Pairing::joined;
            result.matchId = id;
            result.rivalName = found.text(0, 1);
            return result;
        }
    }
    if (!tx.ok()) return result;
    NewMatch match;
    match.gameType = gameType;
    match.scenes = drawScenes(random);
    match.now = now;
    match.timeLimitSeconds = timeLimitSeconds;
    match.players = {playerId};
    result.matchId = createMatch(tx, match);
    if (result.matchId) result.outcome = Pairing::opened;
    return result;
}

} // namespace server
