/*
 * Moves matches out of play and raises the winner's figures when they end. Callers come in through
 * settleExpiredMatches, startSide or reportResult. The last two open a write transaction, settle
 * the player's due matches in it, then load the requested match into a Match that the helpers
 * share. Both ways of ending, complete and expired, go through endMatch, whose guarded UPDATE
 * decides which transaction may raise the figures. That in-memory Match has to be kept in step
 * with the rows written, because completeness, the winner and the returned view are all worked out
 * from it.
 */
#include "server/store/Results.h"

#include "server/store/Events.h"
#include "server/store/Matches.h"

#include <optional>
#include <vector>

namespace server {

using db::Mode;
using db::Outcome;
using db::Rows;
using db::Tx;

namespace {

// The player's matches still in play that are due: past their stored end; a match that is no
// event's also past the configured limit since its last side joined (so a limit lowered at a
// restart holds for matches already open); or with both sides reported (a bot that joined after
// the player had played reports as it joins).
const char* const dueMatchesSql =
    "SELECT m.id FROM matches m JOIN match_sides s ON s.match_id = m.id "
    "WHERE s.player_id = ? AND m.state IN (0, 1) AND (m.expires_at <= ? OR "
    "(m.event_id IS NULL AND COALESCE(m.joined_at, m.created_at) <= ?) OR "
    "(SELECT COUNT(*) FROM match_sides o WHERE o.match_id = m.id AND o.score IS NOT NULL) = 2)";
// loadMatch reads these columns by position, so a change of order here needs the same change
// there. A match without an event reads as event 0.
const char* const matchSql =
    "SELECT state, game_type, scenes, winner_seat, COALESCE(event_id, 0) FROM matches WHERE id = ?";
const char* const sidesSql = "SELECT seat, player_id, started_at, score, shots, play_time "
                             "FROM match_sides WHERE match_id = ? ORDER BY seat";
// Only the transaction that takes the match out of play gets its id back, and only it raises the
// figures.
const char* const endMatchSql = "UPDATE matches SET state = ?, ended_at = ?, winner_seat = ? "
                                "WHERE id = ? AND state IN (0, 1) RETURNING id";
const char* const playedSql = "UPDATE players SET played = played + 1 WHERE id = ?";
// Indexed by gameType, in the same order as cupPoints. The four statements take the same
// parameters: time of the cup, points, time of the points, player id. A silver win is index 1 and
// adds 2 points.
const char* const cupWinSql[] = {
    "UPDATE players SET win_count = win_count + 1, bronze_wins = bronze_wins + 1, bronze_at = ?, "
    "point = point + ?, point_at = ? WHERE id = ?",
    "UPDATE players SET win_count = win_count + 1, silver_wins = silver_wins + 1, silver_at = ?, "
    "point = point + ?, point_at = ? WHERE id = ?",
    "UPDATE players SET win_count = win_count + 1, gold_wins = gold_wins + 1, gold_at = ?, "
    "point = point + ?, point_at = ? WHERE id = ?",
    "UPDATE players SET win_count = win_count + 1, allstar_wins = allstar_wins + 1, allstar_at = ?, "
    "point = point + ?, point_at = ? WHERE id = ?",
};
const char* const plainWinSql = "UPDATE players SET win_count = win_count + 1 WHERE id = ?";

struct Side {
    long long seat = 0;
    long long playerId = 0;
    bool started = false;
    // Means something only when `started` is true; the column is null until then.
    long long startedAt = 0;
    bool reported = false;
    // Means something only when `reported` is true.
    MatchTotals totals;
};

struct Match {
    long long id = 0;
    int state = matchState::waiting;
    int gameType = matchType::bronze;
    std::string scenes;
    long long winnerSeat = 0; // 0: a draw or nobody; meaningful once the match is over
    long long eventId = 0;    // the event run whose match it is; 0 for none
    std::vector<Side> sides;

    bool over() const { return state == matchState::ended || state == matchState::expired; }
    // Null when no side has that seat. The pointer refers into `sides`, so adding or removing
    // sides invalidates it.
    const Side* seat(long long seat) const {
        for (const Side& s : sides)
            if (s.seat == seat) return &s;
        return nullptr;
    }
    // Null when the player has no side here, which is how startSide and reportResult turn away a
    // match that belongs to others.
    const Side* of(long long playerId) const {
        for (const Side& s : sides)
            if (s.playerId == playerId) return &s;
        return nullptr;
    }
};

// Empty when no row has this id. The callers then return tx.ok(), so a failed query does not pass
// for an unknown match.
std::optional<Match> loadMatch(Tx& tx, long long id) {
    Rows m = tx.query(matchSql, {id});
    if (m.empty()) return std::nullopt;
    Match match;
    match.id = id;
    match.state = static_cast<int>(m.integer(0, 0));
    match.gameType = static_cast<int>(m.integer(0, 1));
    match.scenes = m.text(0, 2);
    match.winnerSeat = m.integer(0, 3);
    match.eventId = m.integer(0, 4);
    Rows s = tx.query(sidesSql, {id});
    for (size_t r = 0; r < s.size(); ++r) {
        Side side;
        side.seat = s.integer(r, 0);
        side.playerId = s.integer(r, 1);
        // Null, not a zero, marks a side that has not started or not reported; a reported score of
        // 0 is a real result.
        side.started = !s.null(r, 2);
        side.startedAt = s.integer(r, 2);
        side.reported = !s.null(r, 3);
        side.totals = {s.integer(r, 3), s.integer(r, 4), s.integer(r, 5)};
        match.sides.push_back(side);
    }
    return match;
}

// Takes the match out of play and raises the figures: played for every side that reported, the
// win, the cup and its points for the winner. False when another transaction ended it first.
bool endMatch(Tx& tx, Match& match, int state, long long winnerSeat, long long now) {
    // The UPDATE matches only a match still in play, so an empty answer means there is nothing to
    // end, and returning here keeps the figures from rising twice.
    if (tx.query(endMatchSql, {static_cast<long long>(state), now, winnerSeat, match.id}).empty())
        return false;
    // The loaded copy follows the row, so that viewOf, called later in reportResult, sees the
    // match as over and knows its winner.
    match.state = state;
    match.winnerSeat = winnerSeat;
    // A side that never reported does not get the match counted as played, even when it expires.
    for (const Side& s : match.sides)
        if (s.reported) tx.exec(playedSql, {s.playerId});
    // Seat 0 stands for a draw or no winner, and then no win is raised for anyone.
    if (const Side* winner = winnerSeat ? match.seat(winnerSeat) : nullptr) {
        // The range check keeps gameType within the two arrays indexed below. Any other type of
        // match counts as a win but brings no cup and no points.
        if (match.gameType >= matchType::bronze && match.gameType <= matchType::allstar) {
            size_t cup = static_cast<size_t>(match.gameType);
            tx.exec(cupWinSql[cup], {now, cupPoints[cup], now, winner->playerId});
        } else {
            tx.exec(plainWinSql, {winner->playerId});
        }
    }
    return true;
}

// A match with a single side is not complete even if that side has reported; it waits for a rival
// or for its time to run out.
bool complete(const Match& match) {
    if (match.sides.size() < 2) return false;
    for (const Side& s : match.sides)
        if (!s.reported) return false;
    return true;
}

// Ends the match when both sides have reported: the higher score wins, equal scores are a draw.
void endIfComplete(Tx& tx, Match& match, long long now) {
    if (!complete(match)) return;
    const Side& a = match.sides[0];
    const Side& b = match.sides[1];
    // With 120 against 90 the seat of the 120 wins; with 90 against 90 the result is 0, a draw.
    long long winner = a.totals.score > b.totals.score   ? a.seat
                       : b.totals.score > a.totals.score ? b.seat
                                                         : 0;
    endMatch(tx, match, matchState::ended, winner, now);
}

// `me` must carry its current totals and a seat of this match, since the rival is found as the
// side with another seat.
GameEndView viewOf(const Match& match, const Side& me) {
    GameEndView v;
    v.youScore = me.totals.score;
    v.youShootCount = me.totals.shots;
    const Side* rival = nullptr;
    for (const Side& s : match.sides)
        if (s.seat != me.seat) rival = &s;
    // Waiting covers both a rival who has not joined and one who has not reported; the rival's
    // figures then stay at 0.
    v.isRivalWaiting = !rival || !rival->reported;
    if (!v.isRivalWaiting) {
        v.rivalScore = rival->totals.score;
        v.rivalShootCount = rival->totals.shots;
    }
    // Before the end, a side leads when it is ahead of what the rival has (nothing while waiting).
    v.youWin = match.over() ? match.winnerSeat == me.seat : v.youScore > v.rivalScore;
    return v;
}

} // namespace

bool settleExpiredMatches(Tx& tx, long long playerId, long long now, const ServerConfig& config) {
    // The third parameter is the latest join time that is already due: at now = 10000 with a limit
    // of 600, a match joined at 9400 or earlier qualifies.
    Rows due = tx.query(dueMatchesSql, {playerId, now, now - config.matchTimeLimitSeconds});
    for (size_t r = 0; r < due.size() && tx.ok(); ++r) {
        std::optional<Match> match = loadMatch(tx, due.integer(r, 0));
        if (!match) continue;
        // Checked before expiry, so a match with both reports is decided by score even when its
        // time has passed.
        if (complete(*match)) {
            endIfComplete(tx, *match, now);
            continue;
        }
        long long winner = 0;
        int reported = 0;
        for (const Side& s : match->sides)
            if (s.reported) {
                winner = s.seat;
                ++reported;
            }
        // Past the check above, a match of two sides has at most one report. If seat 2 alone
        // reported, it wins whatever its score; with no report the winner is 0. A lone side that
        // reported before a rival joined wins as well.
        endMatch(tx, *match, matchState::expired, reported == 1 ? winner : 0, now);
    }
    return tx.ok();
}

bool settleExpiredMatches(db::Database& db, long long playerId, long long now, const ServerConfig& config) {
    bool due = false;
    // Looking first in a read transaction spares the write one when nothing is due, which matters
    // to callers that merely read.
    if (db.transact(Mode::read, [&](Tx& tx) {
            due = !tx.query(dueMatchesSql, {playerId, now, now - config.matchTimeLimitSeconds}).empty();
            return tx.ok();
        }) != Outcome::committed)
        return false;
    if (!due) return true;
    // The write transaction runs the due query again instead of reusing the ids, as another
    // request may have ended those matches in between.
    return db.transact(Mode::write, [&](Tx& tx) {
        return settleExpiredMatches(tx, playerId, now, config);
    }) == Outcome::committed;
}

StartResult startSide(db::Database& db, long long playerId, long long matchId, long long now,
                      const ServerConfig& config) {
    StartResult result = StartResult::failed;
    Outcome outcome = db.transact(Mode::write, [&](Tx& tx) {
        // Set inside the lambda too, so that if it runs again nothing is left over from the
        // earlier run.
        result = StartResult::failed;
        // Settling comes before loading, so a match whose time has run out is seen as over and
        // can't be started.
        if (!settleExpiredMatches(tx, playerId, now, config)) return false;
        std::optional<Match> match = loadMatch(tx, matchId);
        const Side* me = match ? match->of(playerId) : nullptr;
        if (!me) {
            result = StartResult::unknown;
            return tx.ok();
        }
        if (match->over()) {
            result = StartResult::over;
            return tx.ok(); // commits what the settling ended
        }
        // The first start time has to stay, because reportResult measures minMatchSeconds from it.
        if (!me->started)
            tx.exec("UPDATE match_sides SET started_at = ? WHERE match_id = ? AND seat = ?",
                    {now, matchId, me->seat});
        result = StartResult::started;
        return tx.ok();
    });
    // An answer worked out in the lambda holds only if its transaction was committed.
    return outcome == Outcome::committed ? result : StartResult::failed;
}

ReportResult reportResult(db::Database& db, const ResultReport& report, const GameLimits& limits,
                          const ServerConfig& config, GameEndView& out) {
    ReportResult result = ReportResult::failed;
    Outcome outcome = db.transact(Mode::write, [&](Tx& tx) {
        result = ReportResult::failed;
        out = GameEndView{};
        if (!settleExpiredMatches(tx, report.playerId, report.now, config)) return false;
        std::optional<Match> match = loadMatch(tx, report.matchId);
        const Side* found = match ? match->of(report.playerId) : nullptr;
        if (!found) {
            result = ReportResult::unknown;
            return tx.ok();
        }
        // A copy, because it is handed to viewOf after the sides have been changed; it is
        // refreshed below once the totals are stored.
        Side me = *found;
        // Comes before the check for a finished match, so a side that sends its report again after
        // the match ended still gets its view. Score, shots and time must all be equal to count as
        // a repeat.
        if (me.reported) {
            result = me.totals == report.totals ? ReportResult::repeated : ReportResult::different;
            out = viewOf(*match, me);
            return tx.ok();
        }
        // The first check that fails gives the answer. With a minimum of 30 seconds and a start at
        // 1000, a report at 1029 is too soon and one at 1030 passes. A total equal to its ceiling
        // is accepted, while a negative ceiling refuses any report.
        if (match->over())
            result = ReportResult::over;
        else if (!me.started)
            result = ReportResult::notStarted;
        else if (report.now - me.startedAt < config.minMatchSeconds)
            result = ReportResult::tooSoon;
        else if (long long most = limits.shotCeiling(match->scenes); most < 0 || report.totals.shots > most)
            result = ReportResult::tooManyShots;
        else if (long long ceiling = limits.scoreCeiling(match->scenes);
                 ceiling < 0 || report.totals.score > ceiling)
            result = ReportResult::tooHigh;
        else
            result = ReportResult::stored;
        if (result != ReportResult::stored) return tx.ok(); // commits what the settling ended
        tx.exec(
            "UPDATE match_sides SET score = ?, shots = ?, play_time = ?, reported_at = ? "
            "WHERE match_id = ? AND seat = ?",
            {report.totals.score, report.totals.shots, report.totals.time, report.now, match->id, me.seat});
        // The loaded side must show the report just written; otherwise complete() would still see
        // it as missing and the match would not end here.
        for (Side& s : match->sides)
            if (s.seat == me.seat) {
                s.reported = true;
                s.totals = report.totals;
                me = s;
            }
        // An event's match counts for that event's standings as a reported run does.
        if (match->eventId > 0)
            recordEventMatchResult(tx, match->eventId, report.playerId, report.totals.score, report.now);
        // Has to run after the sides are updated and before the view is built, so the second
        // reporter is answered with the final result, not a provisional lead.
        endIfComplete(tx, *match, report.now);
        out = viewOf(*match, me);
        return tx.ok();
    });
    return outcome == Outcome::committed ? result : ReportResult::failed;
}

} // namespace server
