#pragma once
// The timed events the service runs, read once at start from a JSON file (--events, else the
// shipped content/server/events.json). An event runs once or repeats (every `repeat` seconds);
// each run of it is an instance whose id is computed from the schedule alone (event id and run
// number), so every process over one database agrees on it and a restart changes nothing.
#include <string>
#include <vector>

namespace server {

// Kinds of event by "gameType" (also the cup of the run an event game starts).
namespace eventType {
inline constexpr int teamFlag = 14; // players pick team 1 or 2; the teams' totals decide a winner
inline constexpr int lowest = 5;    // 0 to 4 are the match cups and friendly matches
inline constexpr int highest = 99;
} // namespace eventType

// Runs of one event are numbered 0, 1, ...; an instance id is eventId * this + run number.
inline constexpr long long runsPerEvent = 100000;
inline constexpr int maxEventId = 20000; // keeps instance ids within 32 bits, as the client reads them

struct ScheduledEvent {
    int id = 0;       // stable across edits of the file: instances and scores hang on it
    std::string name; // the client's dictionary key, "event1" to "event5"
    int gameType = 0;
    std::string scenes;   // catalogue positions joined by "-"
    int games = 0;        // how many positions `scenes` holds
    long long start = 0;  // seconds since the epoch of run 0
    long long length = 0; // seconds each run lasts
    long long repeat = 0; // seconds from one run's start to the next; 0: runs once
    int quota = 0;        // games a player may play in one run; 0: no limit
    int winners = 0;      // how many of the final standings win

    bool team() const { return gameType == eventType::teamFlag; }
    // 13 and 15: the client plays the event's run at once; the others are matches from My games.
    bool startsRun() const { return gameType == 13 || gameType == 15; }
};

struct EventInstance {
    const ScheduledEvent* event = nullptr; // null: no such instance
    long long id = 0;
    long long start = 0;
    long long end = 0; // first second after the run

    explicit operator bool() const { return event != nullptr; }
};

struct EventSchedule {
    std::vector<ScheduledEvent> events;
    // The most one game of a run can give; a reported run above games times these is refused.
    long long maxScorePerGame = 0;
    long long maxShotsPerGame = 0;
    // How long an ended event stays listed when no run of it is coming.
    long long showEndedSeconds = 7 * 24 * 3600;
    // A run that was being played when its event ended may still be reported this long after.
    long long lateReportSeconds = 600;

    EventInstance instance(const ScheduledEvent& e, long long run) const;
    EventInstance instanceById(long long id) const;
    EventInstance running(const ScheduledEvent& e, long long now) const;
    EventInstance lastEnded(const ScheduledEvent& e, long long now) const;
    EventInstance next(const ScheduledEvent& e, long long now) const; // the first starting after now

    // Events of one gameType never overlap (the file is refused otherwise), so at most one runs.
    EventInstance runningOfType(int gameType, long long now) const;
    EventInstance lastEndedOfType(int gameType, long long now) const; // the one that ended last
    bool anyRunning(long long now) const;
    // Whether wsEvent lists the event now: it runs, a run is coming, or it ended lately.
    bool listed(const ScheduledEvent& e, long long now) const;
};

// Reads a schedule strictly: unknown members, wrong types, values out of range, unknown game
// positions, overlapping events of one gameType are all refused with the reason in `error`.
bool parseSchedule(const std::string& text, EventSchedule& out, std::string& error);
bool loadSchedule(const std::string& path, EventSchedule& out, std::string& error);

// "2024-05-01T18:00:00Z" as seconds since the epoch; false for any other form.
bool parseUtcTime(const std::string& text, long long& out);

} // namespace server
