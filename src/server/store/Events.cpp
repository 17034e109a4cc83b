/*
 * Keeps each player's best score in an event run, the two team totals and the places derived from
 * them. Opening a game raises played, and a report that improves the best raises reported, which
 * may not pass played. A team's total is the sum of its members' bests, so setEventFlag adds a
 * player's best on joining and reportEventScore later adds only the improvement. Rules that
 * concurrent requests could break are repeated in the WHERE clause of the update, and an empty
 * RETURNING means the rule did not hold or the database failed.
 */
#include "server/store/Events.h"

#include "server/store/Matches.h"

namespace server {

using db::Rows;
using db::Tx;

namespace {

// readEventScore picks these columns by position, so their order must not change alone.
const char* const readScoreSql =
    "SELECT id, flag, best, played, reported FROM event_scores WHERE instance_id = ? AND player_id = ?";

// The standings' order: better score first, then who reached it first, then the older player.
const char* const standingsSql =
    "SELECT p.id, p.username, p.user_char, s.best, s.flag FROM event_scores s "
    "JOIN players p ON p.id = s.player_id WHERE s.instance_id = ? AND s.reported > 0 "
    "AND (? = 0 OR s.flag = ?) ORDER BY s.best DESC, s.best_at, s.player_id LIMIT ?";

// Counts the rows that stand at or before the player, the player's own included, so the leader
// gets 1. With bests of 50, 40 and 40, whoever reached 40 first is 2 and the other 3. The
// comparisons must mirror the ORDER BY of standingsSql, or the rank would disagree with the list.
const char* const rankSql =
    "SELECT COUNT(*) FROM event_scores o, event_scores me WHERE me.instance_id = ? AND me.player_id = ? "
    "AND me.reported > 0 AND o.instance_id = me.instance_id AND o.reported > 0 AND (o.best > me.best "
    "OR (o.best = me.best AND (o.best_at < me.best_at OR (o.best_at = me.best_at AND o.player_id <= "
    "me.player_id))))";

// A player without a team passes through with nothing written. For teams 1 and 2 the row is first
// made with a total of 0, since the update alone would change nothing when the row is missing.
bool addToTeam(Tx& tx, long long instanceId, int flag, long long amount) {
    if (flag != 1 && flag != 2) return tx.ok();
    tx.exec("INSERT INTO event_teams (instance_id, flag, total) VALUES (?, ?, 0) ON CONFLICT DO NOTHING",
            {instanceId, static_cast<long long>(flag)});
    return tx.exec("UPDATE event_teams SET total = total + ? WHERE instance_id = ? AND flag = ?",
                   {amount, instanceId, static_cast<long long>(flag)});
}

} // namespace

// True with an id of 0 means the player has no row; false means the database failed. The reset
// keeps values from an earlier call out of the result.
bool readEventScore(Tx& tx, long long instanceId, long long playerId, EventScoreRow& out) {
    out = EventScoreRow{};
    Rows r = tx.query(readScoreSql, {instanceId, playerId});
    if (!r.empty()) {
        out.id = r.integer(0, 0);
        out.flag = static_cast<int>(r.integer(0, 1));
        out.best = r.integer(0, 2);
        out.played = r.integer(0, 3);
        out.reported = r.integer(0, 4);
    }
    return tx.ok();
}

bool ensureEventScore(Tx& tx, long long instanceId, long long playerId, EventScoreRow& out) {
    tx.exec("INSERT INTO event_scores (instance_id, player_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
            {instanceId, playerId});
    return readEventScore(tx, instanceId, playerId, out) && out.id != 0;
}

bool countEventGame(Tx& tx, long long instanceId, long long playerId, int quota) {
    // The quota is checked in the statement itself, so concurrent requests cannot pass it together.
    long long q = quota;
    // A quota of 0 switches the limit off. With a quota of 3, a played of 2 becomes 3 and the next
    // call changes no row and returns false. The row must exist already, so ensureEventScore comes
    // first.
    return !tx.query("UPDATE event_scores SET played = played + 1 WHERE instance_id = ? AND player_id = ? "
                     "AND (? = 0 OR played < ?) RETURNING id",
                     {instanceId, playerId, q, q})
                .empty();
}

bool setEventFlag(Tx& tx, long long instanceId, long long playerId, int flag, long long best) {
    // The flag = 0 condition makes the choice final: a second call finds no row and adds nothing
    // to any team, so a best cannot be counted twice.
    if (tx.query("UPDATE event_scores SET flag = ? WHERE instance_id = ? AND player_id = ? AND flag = 0 "
                 "RETURNING id",
                 {static_cast<long long>(flag), instanceId, playerId})
            .empty())
        return false;
    return addToTeam(tx, instanceId, flag, best);
}

TeamTotals teamTotals(Tx& tx, long long instanceId) {
    TeamTotals t;
    Rows r = tx.query("SELECT flag, total FROM event_teams WHERE instance_id = ?", {instanceId});
    // Any flag other than 1 lands in flag2, which is enough because addToTeam writes only 1 and 2.
    // A team with no row yet keeps its 0.
    for (size_t i = 0; i < r.size(); ++i)
        (r.integer(i, 0) == 1 ? t.flag1 : t.flag2) = r.integer(i, 1);
    return t;
}

std::vector<EventStanding> eventStandings(Tx& tx, long long instanceId, int flag, int limit) {
    long long f = flag;
    // The flag is bound twice: once to test for 0, which lets every team through, and once to
    // compare.
    Rows r = tx.query(standingsSql, {instanceId, f, f, static_cast<long long>(limit)});
    std::vector<EventStanding> out;
    for (size_t i = 0; i < r.size(); ++i)
        out.push_back({r.integer(i, 0), r.text(i, 1), static_cast<int>(r.integer(i, 2)), r.integer(i, 3),
                       static_cast<int>(r.integer(i, 4))});
    return out;
}

long long eventRank(Tx& tx, long long instanceId, long long playerId) {
    Rows r = tx.query(rankSql, {instanceId, playerId});
    return r.empty() ? 0 : r.integer(0, 0);
}

// The report time is looked up on the player's own side, so a match that waits only for the
// rival's result does not count as open.
bool hasOpenEventMatch(Tx& tx, long long instanceId, long long playerId, long long now) {
    return !tx.query("SELECT m.id FROM matches m JOIN match_sides s ON s.match_id = m.id "
                     "WHERE m.event_id = ? AND s.player_id = ? AND m.state IN (?, ?) "
                     "AND s.reported_at IS NULL AND m.expires_at > ? LIMIT 1",
                     {instanceId, playerId, static_cast<long long>(matchState::waiting),
                      static_cast<long long>(matchState::playing), now})
                .empty();
}

long long joinWaitingEventMatch(Tx& tx, long long instanceId, long long playerId, long long now) {
    const long long waiting = matchState::waiting;
    Rows r = tx.query("SELECT m.id FROM matches m JOIN match_sides s ON s.match_id = m.id AND s.seat = 1 "
                      "WHERE m.event_id = ? AND m.state = ? AND s.player_id <> ? AND m.expires_at > ? "
                      "ORDER BY m.id LIMIT 1",
                      {instanceId, waiting, playerId, now});
    // Zero covers several cases: no match waits, another player took it first, or the database
    // failed. A caller that must tell the last one apart has to ask tx.ok().
    if (r.empty()) return 0;
    long long id = r.integer(0, 0);
    // Taken only if it still waits, so no match gets a third player under concurrent joins.
    Rows took =
        tx.query("UPDATE matches SET state = ?, joined_at = ? WHERE id = ? AND state = ? RETURNING id",
                 {static_cast<long long>(matchState::playing), now, id, waiting});
    if (took.empty()) return 0;
    tx.exec("INSERT INTO match_sides (match_id, seat, player_id) VALUES (?, 2, ?)", {id, playerId});
    return tx.ok() ? id : 0;
}

// The checks run in a fixed order: a score that is no better is kept even when no opened game is
// left, so a retried report does not come back as notStarted.
EventReport reportEventScore(Tx& tx, long long instanceId, long long playerId, long long score,
                             long long now) {
    EventScoreRow row;
    if (!readEventScore(tx, instanceId, playerId, row)) return EventReport::failed;
    // The first report always counts (a first score of 0 still puts the player in the standings).
    if (row.reported > 0 && score <= row.best) return EventReport::kept;
    // Each raise needs an opened game of its own. With 2 games opened and 2 raises recorded, a
    // third better score is turned down.
    if (row.reported >= row.played) return EventReport::notStarted;
    // The conditions again in the statement: a concurrent report of the same player cannot pass them too.
    if (tx.query("UPDATE event_scores SET best = ?, best_at = ?, reported = reported + 1 WHERE id = ? "
                 "AND reported < played AND (reported = 0 OR best < ?) RETURNING id",
                 {score, now, row.id, score})
            .empty())
        return tx.ok() ? EventReport::kept : EventReport::failed;
    // Only the gain goes to the team: a best of 100 raised to 130 adds 30.
    if (!addToTeam(tx, instanceId, row.flag, score - row.best)) return EventReport::failed;
    return EventReport::raised;
}

bool recordEventMatchResult(Tx& tx, long long eventId, long long playerId, long long score, long long now) {
    return reportEventScore(tx, eventId, playerId, score, now) != EventReport::failed;
}

} // namespace server
