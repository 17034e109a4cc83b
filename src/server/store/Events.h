#pragma once
// Players' standings in event runs (instances of the schedule) and the teams' totals.
#include "server/db/Database.h"

#include <string>
#include <vector>

namespace server {

// The player's row in one event run; all zero when the player has none.
struct EventScoreRow {
    long long id = 0;
    int flag = 0;           // team 1 or 2 in a team event; 0 none
    long long best = 0;     // best reported score
    long long played = 0;   // games opened (what the quota counts)
    long long reported = 0; // reports that raised the best
};

struct EventStanding {
    long long playerId = 0;
    std::string username;
    int userChar = 0;
    long long score = 0;
    int flag = 0;
};

struct TeamTotals {
    long long flag1 = 0;
    long long flag2 = 0;
    // 1 or 2 for the team ahead, 0 on a tie.
    int leader() const { return flag1 > flag2 ? 1 : flag2 > flag1 ? 2 : 0; }
};

bool readEventScore(db::Tx& tx, long long instanceId, long long playerId, EventScoreRow& out);
// Makes the player's row when it is missing, then reads it.
bool ensureEventScore(db::Tx& tx, long long instanceId, long long playerId, EventScoreRow& out);
// Counts one more game opened; false when the quota (0: none) is used up or the database failed.
bool countEventGame(db::Tx& tx, long long instanceId, long long playerId, int quota);
// Puts a player who has no team yet in one (their best, if any, joins the team's total); false
// when the player has a team already or the database failed.
bool setEventFlag(db::Tx& tx, long long instanceId, long long playerId, int flag, long long best);
TeamTotals teamTotals(db::Tx& tx, long long instanceId);

// Who has reported a score, best first; ties go to who reached the score first. `flag` 0 gives
// every team.
std::vector<EventStanding> eventStandings(db::Tx& tx, long long instanceId, int flag, int limit);
// The player's place in those standings; 0 when the player has no reported score.
long long eventRank(db::Tx& tx, long long instanceId, long long playerId);

enum class EventReport {
    raised,     // a new best (and, in a team, the team's total rose by the difference)
    kept,       // no better than the best already stored (such as a retried report): nothing changes
    notStarted, // a better score, but every game the player opened has already raised the best
    failed,
};

// An open match of the run that the player still has to play (waiting or playing, not reported,
// not past its time limit).
bool hasOpenEventMatch(db::Tx& tx, long long instanceId, long long playerId, long long now);
// Joins the oldest match of the run that waits for a rival and was opened by someone else: its id,
// or 0 when there is none (then open one with createMatch).
long long joinWaitingEventMatch(db::Tx& tx, long long instanceId, long long playerId, long long now);

// One finished event game of the player scored `score`.
EventReport reportEventScore(db::Tx& tx, long long instanceId, long long playerId, long long score,
                             long long now);

// For the match results: an event match (one whose matches.event_id is set, gameTypes 14 and 16)
// counts for that event's standings like a reported run. Call it inside the transaction that
// stores a side's totals, once per side, with the match's event_id. False when the database failed;
// a score the standings do not take (no better, or no game left to count) is not a failure.
bool recordEventMatchResult(db::Tx& tx, long long eventId, long long playerId, long long score,
                            long long now);

} // namespace server
