/*
 * Builds a player's lists of matches and invitations, tracks which matches the player has been
 * told about, and sends and answers invitations. The reading and told functions run inside the
 * caller's transaction, while invite and answerInvite open a write transaction of their own. The
 * told flag in match_sides links the parts: newestUntold looks for a side without it, and
 * markTold, tellOnce and an accepted invitation set it. An invitation is a row that exists until
 * it is answered, and accepting turns it into a match through createMatch.
 */
#include "server/store/MyGames.h"

#include "server/store/Matches.h"

namespace server {

using db::Mode;
using db::Outcome;
using db::Rows;
using db::Tx;

namespace {

// A match waits for the player's play while it is open, before its time limit, with the player's
// side not yet reported, and with an opponent in it (an event's match is played at once, opponent
// or not).
const char* const activeSql =
    "SELECT m.id, m.game_type, m.scenes, mine.told, p.username, p.user_char "
    "FROM match_sides mine JOIN matches m ON m.id = mine.match_id "
    "LEFT JOIN match_sides o ON o.match_id = m.id AND o.seat <> mine.seat "
    "LEFT JOIN players p ON p.id = o.player_id "
    "WHERE mine.player_id = ? AND mine.reported_at IS NULL AND m.state IN (0, 1) AND m.expires_at > ? "
    "AND (m.state = 1 OR m.event_id IS NOT NULL) ORDER BY m.id DESC";

// Every other match with an opponent (or of an event): the player has played it, it has ended, or
// its time ran out.
const char* const endedSql =
    "SELECT m.id, m.game_type, m.scenes, m.state, m.winner_seat, m.expires_at, mine.seat, mine.score, "
    "o.score, p.username, p.user_char "
    "FROM match_sides mine JOIN matches m ON m.id = mine.match_id "
    "LEFT JOIN match_sides o ON o.match_id = m.id AND o.seat <> mine.seat "
    "LEFT JOIN players p ON p.id = o.player_id "
    "WHERE mine.player_id = ? AND (o.player_id IS NOT NULL OR m.event_id IS NOT NULL) "
    "AND (mine.reported_at IS NOT NULL OR m.state NOT IN (0, 1) OR m.expires_at <= ?) "
    "ORDER BY m.id DESC LIMIT ?";

const char* const invitesSql =
    "SELECT i.id, p.username, p.user_char FROM invites i "
    "JOIN players p ON p.id = i.from_player WHERE i.to_player = ? ORDER BY i.id DESC";

// The conditions repeat those of activeSql, so the badge agrees with the active list; a change to
// one belongs in both.
const char* const activeCountSql =
    "SELECT COUNT(*) FROM match_sides mine JOIN matches m ON m.id = mine.match_id "
    "WHERE mine.player_id = ? AND mine.reported_at IS NULL AND m.state IN (0, 1) AND m.expires_at > ? "
    "AND (m.state = 1 OR m.event_id IS NOT NULL)";

// Inner joins leave out a match without an opponent, an event's included, since there is no rival
// to name. State is not tested, so a match that has already ended can still be announced.
const char* const untoldSql =
    "SELECT m.id, m.game_type, p.username, p.user_char "
    "FROM match_sides mine JOIN matches m ON m.id = mine.match_id "
    "JOIN match_sides o ON o.match_id = m.id AND o.seat <> mine.seat JOIN players p ON p.id = o.player_id "
    "WHERE mine.player_id = ? AND mine.told = 0 ORDER BY m.id DESC LIMIT 1";

std::string scoreText(const Rows& r, size_t row, size_t column) {
    return r.null(row, column) ? "?" : std::to_string(r.integer(row, column));
}

int byScores(long long mine, long long theirs) {
    return mine > theirs ? gameResult::won : mine < theirs ? gameResult::lost : gameResult::draw;
}

// Columns of endedSql: 3 state, 4 winner seat, 5 expires at, 6 own seat, 7 own score, 8 theirs.
int resultOf(const Rows& r, size_t i, long long now) {
    bool mine = !r.null(i, 7), theirs = !r.null(i, 8);
    long long state = r.integer(i, 3);
    if (state == matchState::ended) {
        // Without a stored winner seat the scores decide. Otherwise the seat is compared with the
        // player's own: for a player in seat 2, a stored 2 is a win, 1 a loss and 0 a draw.
        if (r.null(i, 4)) return byScores(r.integer(i, 7), r.integer(i, 8));
        long long winner = r.integer(i, 4);
        return winner == 0                 ? gameResult::draw
               : winner == r.integer(i, 6) ? gameResult::won
                                           : gameResult::lost;
    }
    bool timeOut = state == matchState::expired || r.integer(i, 5) <= now;
    // Two scores settle the match even past its time limit, so this comes before the time-out
    // test. Once time is out, 7 against no score is a win, and no score against 7 is expired
    // rather than lost.
    if (mine && theirs) return byScores(r.integer(i, 7), r.integer(i, 8));
    if (timeOut) return mine ? gameResult::won : gameResult::expired; // the side that played wins
    return gameResult::waiting;
}

} // namespace

// Both match queries get the same `now`, with expires_at > now in one and <= now in the other, so
// an open match expiring exactly now is listed as ended and not twice. A match outside an event
// that still waits for an opponent is in neither list. On false the lists may be incomplete.
bool readMyGames(Tx& tx, long long playerId, long long now, MyGames& out) {
    out = MyGames{};
    Rows a = tx.query(activeSql, {playerId, now});
    for (size_t i = 0; i < a.size(); ++i) {
        MyGameRow row;
        row.id = a.integer(i, 0);
        row.gameType = static_cast<int>(a.integer(i, 1));
        row.gameScene = a.text(i, 2);
        row.told = a.integer(i, 3) != 0;
        // The opponent comes from LEFT JOINs, so a NULL name means the other seat is empty.
        row.hasRival = !a.null(i, 4);
        row.gameTitle = a.text(i, 4);
        row.userChar = static_cast<int>(a.integer(i, 5));
        out.active.push_back(std::move(row));
    }
    Rows e = tx.query(endedSql, {playerId, now, static_cast<long long>(maxEndedRows)});
    for (size_t i = 0; i < e.size(); ++i) {
        MyGameRow row;
        row.id = e.integer(i, 0);
        row.gameType = static_cast<int>(e.integer(i, 1));
        row.gameScene = e.text(i, 2);
        row.gameResult = resultOf(e, i, now);
        row.gameScore = scoreText(e, i, 7) + " - " + scoreText(e, i, 8);
        row.gameTitle = e.text(i, 9);
        row.userChar = static_cast<int>(e.integer(i, 10));
        out.ended.push_back(std::move(row));
    }
    Rows v = tx.query(invitesSql, {playerId});
    for (size_t i = 0; i < v.size(); ++i) {
        MyGameRow row;
        row.id = v.integer(i, 0);
        row.gameType = matchType::friendly;
        row.gameTitle = v.text(i, 1);
        row.userChar = static_cast<int>(v.integer(i, 2));
        out.invites.push_back(std::move(row));
    }
    return tx.ok();
}

bool markTold(Tx& tx, long long playerId, const std::vector<long long>& matchIds) {
    for (long long id : matchIds)
        tx.exec("UPDATE match_sides SET told = 1 WHERE match_id = ? AND player_id = ?", {id, playerId});
    return tx.ok();
}

bool myGamesCount(Tx& tx, long long playerId, long long now, int& out) {
    Rows matches = tx.query(activeCountSql, {playerId, now});
    Rows invites = tx.query("SELECT COUNT(*) FROM invites WHERE to_player = ?", {playerId});
    // `out` is written only when both counts were read; 3 matches and 2 invitations give 5.
    if (!tx.ok() || matches.empty() || invites.empty()) return false;
    out = static_cast<int>(matches.integer(0, 0) + invites.integer(0, 0));
    return true;
}

bool newestUntold(Tx& tx, long long playerId, Notice& out) {
    out = Notice{};
    Rows r = tx.query(untoldSql, {playerId});
    if (!r.empty()) {
        out.matchId = r.integer(0, 0);
        out.gameType = static_cast<int>(r.integer(0, 1));
        out.rivalName = r.text(0, 2);
        out.rivalChar = static_cast<int>(r.integer(0, 3));
    }
    return tx.ok();
}

// The told = 0 test and the update are one statement, so of two polls racing for the same notice,
// one gets the row back and the other gets nothing.
bool tellOnce(Tx& tx, long long playerId, long long matchId) {
    return !tx.query("UPDATE match_sides SET told = 1 WHERE match_id = ? AND player_id = ? AND told = 0 "
                     "RETURNING match_id",
                     {matchId, playerId})
                .empty();
}

// The checks run in order, and a refusal sets its result and returns false before the insert is
// reached. `result` lives outside the body to carry the reason out, and is reset at the start of
// the body so that no earlier reason remains.
InviteResult invite(db::Database& db, long long fromId, long long toId, long long now) {
    InviteResult result = InviteResult::failed;
    Outcome outcome = db.transact(Mode::write, [&](Tx& tx) {
        result = InviteResult::failed;
        if (fromId == toId) {
            result = InviteResult::self;
            return false;
        }
        Rows to = tx.query("SELECT is_bot FROM players WHERE id = ?", {toId});
        if (!tx.ok()) return false;
        // Bots only ever join random matches: to an invitation they are nobody.
        if (to.empty() || to.integer(0, 0) != 0) {
            result = InviteResult::unknown;
            return false;
        }
        if (!tx.query("SELECT id FROM invites WHERE from_player = ? AND to_player = ?", {fromId, toId})
                 .empty()) {
            result = InviteResult::twice;
            return false;
        }
        if (!tx.query("SELECT id FROM invites WHERE from_player = ? AND to_player = ?", {toId, fromId})
                 .empty()) {
            result = InviteResult::pending;
            return false;
        }
        Rows open = tx.query("SELECT COUNT(*) FROM invites WHERE from_player = ?", {fromId});
        if (!tx.ok() || open.empty()) return false;
        // The count is taken before the insert: with 19 open the 20th is sent, with 20 open the
        // next is refused.
        if (open.integer(0, 0) >= maxOpenInvites) {
            result = InviteResult::limit;
            return false;
        }
        Rows made = tx.query("INSERT INTO invites (from_player, to_player, created_at) VALUES (?, ?, ?) "
                             "ON CONFLICT DO NOTHING RETURNING id",
                             {fromId, toId, now});
        if (!tx.ok()) return false;
        // ON CONFLICT DO NOTHING returns no row when the insert meets an existing invitation,
        // which the lookup above can miss if a concurrent request has just added it.
        result = made.empty() ? InviteResult::twice : InviteResult::sent;
        return result == InviteResult::sent;
    });
    return outcome == Outcome::failed ? InviteResult::failed : result;
}

// Deleting the invitation and creating the match share one transaction, so when createMatch fails
// the invitation stays and can be answered again.
AnswerResult answerInvite(db::Database& db, long long playerId, long long inviteId, bool accept,
                          const std::string& scenes, long long now, long long timeLimitSeconds) {
    AnswerResult result = AnswerResult::failed;
    Outcome outcome = db.transact(Mode::write, [&](Tx& tx) {
        result = AnswerResult::failed;
        // Only the invited player's answer takes the invitation away; anyone else finds nothing.
        Rows taken = tx.query("DELETE FROM invites WHERE id = ? AND to_player = ? RETURNING from_player",
                              {inviteId, playerId});
        if (!tx.ok()) return false;
        if (taken.empty()) {
            result = AnswerResult::gone;
            return false;
        }
        if (!accept) {
            result = AnswerResult::rejected;
            // True commits the delete, so a rejected invitation is gone although no match is made.
            return true;
        }
        NewMatch match;
        match.gameType = matchType::friendly;
        match.scenes = scenes;
        match.now = now;
        match.timeLimitSeconds = timeLimitSeconds;
        // Two players in the list make createMatch open the match as playing, with the inviter in
        // seat 1.
        match.players = {taken.integer(0, 0), playerId}; // the inviter opened it
        long long id = createMatch(tx, match);
        if (!id) return false;
        // The one who accepted knows; the inviter is told by the next notification poll.
        tx.exec("UPDATE match_sides SET told = 1 WHERE match_id = ? AND player_id = ?", {id, playerId});
        result = AnswerResult::accepted;
        return tx.ok();
    });
    // The body sets accepted or rejected before the commit, so a failed outcome has to override
    // them.
    return outcome == Outcome::failed ? AnswerResult::failed : result;
}

} // namespace server
