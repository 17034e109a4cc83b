// Timed events: the list the event screen shows, opening event games (runs at once for gameTypes 13
// and 15, matches from My games for the others), reported runs, team flags and standings.
#include "server/store/Events.h"
#include "server/ops/Ops.h"
#include "server/store/Matches.h"

#include <algorithm>
#include <climits>

namespace server {
namespace {

inline constexpr int standingsRows = 100;
inline constexpr int pickerEntries = 5; // the event-game picker's "gameType" is its entry, 0 to 4

// The refusals the event screen acts on: errCode "2" with the button that reloads the screen or
// opens My games (the popup has no close button, so the button needs its text).
Envelope refuseWithAction(const Request& request, const char* action, const std::string& messageKey,
                          const std::string& buttonKey) {
    Envelope e = request.refuse("2", messageKey);
    e.error->action = action;
    e.error->btnText = request.text(buttonKey);
    return e;
}

Envelope eventOver(const Request& request) {
    return refuseWithAction(request, "reload", "event_over", "event_reload_button");
}

Envelope busy(const Request& request) {
    return request.refuse(refusal::busy, "refuse_busy");
}

// Reads the named decimal fields in order; the refusal of the first that does not read.
std::optional<Envelope> readFields(const Request& request,
                                   std::initializer_list<std::pair<const char*, long long*>> fields) {
    for (const auto& [name, out] : fields)
        if (auto refused = fieldRefusal(request, intField(request.form, name, *out))) return refused;
    return std::nullopt;
}

int clampInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

qe::Json eventModel(db::Tx& tx, const Request& request, const ScheduledEvent& e, bool active) {
    const EventSchedule& s = *request.events;
    long long now = request.now;
    EventInstance running = s.running(e, now);
    EventInstance ended = s.lastEnded(e, now);
    EventInstance coming = s.next(e, now);
    // A running event shows its run; one that does not run shows the run that ended last (its
    // final figures), or the coming one when none has ended yet.
    EventInstance shown = running ? running : ended ? ended : coming;
    EventScoreRow row;
    readEventScore(tx, shown.id, request.player.id, row);
    TeamTotals totals = e.team() ? teamTotals(tx, shown.id) : TeamTotals{};
    long long timeLeft = running  ? running.end - now
                         : coming ? coming.start - now
                                  : ended.end + s.showEndedSeconds - now; // until it leaves the list
    return qe::Json{
        {"id", shown.id},
        {"name", e.name},
        {"scenes", e.scenes},
        {"gameType", e.gameType},
        {"eventRun", bool(running)},
        {"eventActive", active},
        {"repeatTime", static_cast<double>(e.repeat)},
        {"eventLeftScore", e.quota},
        {"eventFlagWin", !running && ended && e.team() ? totals.leader() : 0},
        {"eventFlagScore1", clampInt(totals.flag1)},
        {"eventFlagScore2", clampInt(totals.flag2)},
        {"score",
         {{"id", row.id},
          {"flag", row.flag},
          {"score1", clampInt(row.best)},
          {"score2", clampInt(row.played)},
          {"lastRank", ended ? clampInt(eventRank(tx, ended.id, request.player.id)) : 0},
          {"lastCup", 0},
          {"rank1Count", 0},
          {"rank2Count", 0},
          {"rank3Count", 0}}},
        {"timeLeft", clampInt(timeLeft)},
    };
}

// The events to list, in the schedule's order, except that the one with a games quota goes second:
// the client shows its games-left counter on the second card only.
std::vector<const ScheduledEvent*> listedEvents(const EventSchedule& s, long long now) {
    std::vector<const ScheduledEvent*> list;
    for (const ScheduledEvent& e : s.events)
        if (s.listed(e, now)) list.push_back(&e);
    auto quota = std::find_if(list.begin(), list.end(), [](const ScheduledEvent* e) { return e->quota > 0; });
    if (list.size() >= 2 && quota != list.end()) {
        const ScheduledEvent* moved = *quota;
        list.erase(quota);
        list.insert(list.begin() + 1, moved);
    }
    return list;
}

// The card to show first: the running event that ends soonest, else the one that starts soonest.
size_t activeIndex(const EventSchedule& s, const std::vector<const ScheduledEvent*>& list, long long now) {
    size_t best = list.size();
    long long bestAt = LLONG_MAX;
    bool bestRuns = false;
    for (size_t i = 0; i < list.size(); ++i) {
        EventInstance running = s.running(*list[i], now);
        EventInstance coming = s.next(*list[i], now);
        if (!running && !coming) continue;
        long long at = running ? running.end : coming.start;
        if ((running && !bestRuns) || (bool(running) == bestRuns && at < bestAt)) {
            best = i;
            bestAt = at;
            bestRuns = bool(running);
        }
    }
    return best;
}

enum class Opening { run, fromPicker, matchOpened, matchJoined, teamNeeded, quotaUsed, openMatch };

// The rules of opening an event game, shared by the event screen and the picker.
Envelope openEventGame(Request& request, const ScheduledEvent& e, bool picker) {
    EventInstance run = request.events->running(e, request.now);
    if (!run) return eventOver(request);
    Opening opening = Opening::run;
    long long playerId = request.player.id;
    // A concurrent request of the same player may have used the last game meanwhile.
    auto counted = [&](db::Tx& tx) {
        if (countEventGame(tx, run.id, playerId, e.quota)) return true;
        if (tx.ok()) opening = Opening::quotaUsed;
        return false;
    };
    db::Outcome outcome = request.db.transact(db::Mode::write, [&](db::Tx& tx) {
        EventScoreRow row;
        if (!ensureEventScore(tx, run.id, playerId, row)) return false;
        if (e.team() && row.flag == 0) {
            opening = Opening::teamNeeded;
            return false;
        }
        if (e.quota > 0 && row.played >= e.quota) {
            opening = Opening::quotaUsed;
            return false;
        }
        if (e.startsRun()) {
            // The picker cannot start a run: the player goes to the event screen, nothing is counted.
            opening = picker ? Opening::fromPicker : Opening::run;
            return !picker && counted(tx);
        }
        if (hasOpenEventMatch(tx, run.id, playerId, request.now)) {
            opening = Opening::openMatch;
            return false;
        }
        opening = Opening::matchJoined;
        long long match = joinWaitingEventMatch(tx, run.id, playerId, request.now);
        if (match == 0 && tx.ok()) {
            opening = Opening::matchOpened;
            NewMatch m;
            m.gameType = e.gameType;
            m.scenes = e.scenes;
            m.eventId = run.id;
            m.now = request.now;
            // An event match cannot outlive its event: it would count for nothing.
            m.timeLimitSeconds = std::min(request.config.matchTimeLimitSeconds,
                                          run.end + request.events->lateReportSeconds - request.now);
            m.players = {playerId};
            match = createMatch(tx, m);
        }
        return match != 0 && counted(tx);
    });
    bool ruledOut = opening == Opening::teamNeeded || opening == Opening::quotaUsed ||
                    opening == Opening::openMatch || opening == Opening::fromPicker;
    if (outcome == db::Outcome::failed || (outcome == db::Outcome::declined && !ruledOut))
        return busy(request);
    switch (opening) {
    case Opening::run:
        return request.confirm("event_run_start");
    case Opening::fromPicker:
        return Envelope::success(SuccessModel{0, request.text("event_run_from_events")});
    case Opening::matchOpened:
        return request.confirm("event_match_opened");
    case Opening::matchJoined:
        return request.confirm("event_match_joined");
    case Opening::teamNeeded:
        return request.refuse("event_team_needed", "event_team_needed");
    case Opening::quotaUsed:
        return request.refuse("event_quota", "event_quota");
    case Opening::openMatch:
        return refuseWithAction(request, "mygames", "event_open_match", "event_mygames_button");
    }
    return busy(request);
}

} // namespace

Envelope wsEvent(Request& request) {
    const EventSchedule& s = *request.events;
    std::vector<const ScheduledEvent*> list = listedEvents(s, request.now);
    size_t active = activeIndex(s, list, request.now);
    qe::Json models = qe::Json::array();
    if (request.db.transact(db::Mode::read, [&](db::Tx& tx) {
            models = qe::Json::array();
            for (size_t i = 0; i < list.size(); ++i)
                models.push_back(eventModel(tx, request, *list[i], i == active));
            return tx.ok();
        }) != db::Outcome::committed)
        return busy(request);
    return Envelope::success(std::move(models));
}

Envelope wsEventNewGame(Request& request) {
    long long gameType = 0, point = 0, flag = 0;
    if (auto refused = readFields(request, {{"gameType", &gameType}, {"point", &point}, {"flag", &flag}}))
        return *refused;
    // The team comes from the stored choice ("wsEventSetUserFlag"), not from this field.
    EventInstance run = request.events->runningOfType(
        static_cast<int>(std::clamp<long long>(gameType, -1, INT_MAX)), request.now);
    if (!run) return eventOver(request);
    return openEventGame(request, *run.event, false);
}

Envelope wsEventGame(Request& request) {
    long long entry = 0, point = 0;
    if (auto refused = readFields(request, {{"gameType", &entry}, {"point", &point}})) return *refused;
    if (entry < 0 || entry >= pickerEntries) return request.refuse("event_unknown", "event_unknown");
    // Picker entry n opens the event named "event<n+1>": the running one of that name, if any.
    std::string name = "event" + std::to_string(entry + 1);
    const ScheduledEvent* chosen = nullptr;
    for (const ScheduledEvent& e : request.events->events)
        if (e.name == name && (!chosen || request.events->running(e, request.now))) chosen = &e;
    if (!chosen) return request.refuse("event_unknown", "event_unknown");
    return openEventGame(request, *chosen, true);
}

Envelope wsEventGameEnd(Request& request) {
    const EventSchedule& s = *request.events;
    long long gameType = 0, id = 0, score = 0, shots = 0, time = 0;
    if (auto refused = readFields(request, {{"gameType", &gameType},
                                            {"id", &id},
                                            {"score", &score},
                                            {"shootcount", &shots},
                                            {"time", &time}}))
        return *refused;
    if (score < 0 || shots < 0 || time < 0) return request.refuse("event_score", "event_score");
    // Event runs carry match id 0; a match's result goes through "wsGameEnd".
    if (id != 0) return request.refuse("event_match", "event_match");
    int type = static_cast<int>(std::clamp<long long>(gameType, -1, INT_MAX));
    EventInstance run = s.runningOfType(type, request.now);
    if (!run)
        if (EventInstance ended = s.lastEndedOfType(type, request.now);
            ended && request.now < ended.end + s.lateReportSeconds)
            run = ended;
    if (!run) return request.refuse("event_over", "event_over");
    const ScheduledEvent& e = *run.event;
    if (score > s.maxScorePerGame * e.games || shots > s.maxShotsPerGame * e.games)
        return request.refuse("event_score", "event_score");
    EventReport report = EventReport::failed;
    EventScoreRow row;
    db::Outcome outcome = request.db.transact(db::Mode::write, [&](db::Tx& tx) {
        report = reportEventScore(tx, run.id, request.player.id, score, request.now);
        if (report == EventReport::notStarted) return false;
        return report != EventReport::failed && readEventScore(tx, run.id, request.player.id, row);
    });
    if (report == EventReport::notStarted) return request.refuse("event_no_game", "event_no_game");
    if (outcome != db::Outcome::committed) return busy(request);
    bool again = s.running(e, request.now) && (e.quota == 0 || row.played < e.quota);
    return Envelope::success(SuccessModel{1, again ? "True" : "False"});
}

Envelope wsEventSetUserFlag(Request& request) {
    long long flag = 0;
    if (auto refused = readFields(request, {{"flag", &flag}})) return *refused;
    if (flag != 1 && flag != 2) return request.refuse("event_flag", "event_flag");
    EventInstance run = request.events->runningOfType(eventType::teamFlag, request.now);
    if (!run) return request.refuse("event_over", "event_over");
    bool taken = false;
    db::Outcome outcome = request.db.transact(db::Mode::write, [&](db::Tx& tx) {
        EventScoreRow row;
        if (!ensureEventScore(tx, run.id, request.player.id, row)) return false;
        // The same choice again (a retried request) is done already; another one is refused.
        taken = row.flag != 0 && row.flag != flag;
        if (taken) return false;
        if (row.flag == flag) return true;
        // Not set with the database fine: a concurrent request chose a team meanwhile.
        bool set = setEventFlag(tx, run.id, request.player.id, static_cast<int>(flag),
                                row.reported > 0 ? row.best : 0);
        taken = !set && tx.ok();
        return set;
    });
    if (taken) return request.refuse("event_flag_taken", "event_flag_taken");
    if (outcome != db::Outcome::committed) return busy(request);
    return request.confirm("event_flag_done");
}

Envelope wsEventLeaderboard(Request& request) {
    const EventSchedule& s = *request.events;
    long long gameType = 0, win = 0;
    if (auto refused = readFields(request, {{"eventGameType", &gameType}, {"win", &win}})) return *refused;
    if (win != 0 && win != 1) return request.refuse(refusal::number, "refuse_number");
    int type = static_cast<int>(std::clamp<long long>(gameType, -1, INT_MAX));
    if (std::none_of(s.events.begin(), s.events.end(),
                     [&](const ScheduledEvent& e) { return e.gameType == type; }))
        return request.refuse("event_unknown", "event_unknown");
    // Standings: the running run, else the one that ended last. Winners: the one that ended last.
    EventInstance run = win ? EventInstance{} : s.runningOfType(type, request.now);
    if (!run) run = s.lastEndedOfType(type, request.now);
    qe::Json rows = qe::Json::array();
    if (!run) return Envelope::success(std::move(rows));
    const ScheduledEvent& e = *run.event;
    if (request.db.transact(db::Mode::read, [&](db::Tx& tx) {
            rows = qe::Json::array();
            int flag = 0;
            int limit = standingsRows;
            if (win) {
                limit = e.winners;
                // A team event is won by the team with the larger total; its best players are the
                // winners (on a tie, the best of both).
                if (e.team()) flag = teamTotals(tx, run.id).leader();
            }
            std::vector<EventStanding> standings = eventStandings(tx, run.id, flag, limit);
            for (size_t i = 0; i < standings.size(); ++i)
                rows.push_back({{"rank", static_cast<int>(i + 1)},
                                {"username", standings[i].username},
                                {"score", clampInt(standings[i].score)},
                                {"userChar", standings[i].userChar},
                                {"flag", standings[i].flag},
                                {"winnerCount", e.winners}});
            return tx.ok();
        }) != db::Outcome::committed)
        return busy(request);
    return Envelope::success(std::move(rows));
}

} // namespace server
