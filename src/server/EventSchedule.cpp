/*
 * Turns the JSON schedule into checked events and tells, for a given time, which run of an event
 * is on, over or coming. loadSchedule reads the text and parseSchedule checks each event alone,
 * then all of them together, writing the result out only when everything passed. The time queries
 * store nothing: they derive a run number from the time, the start and the repeat, and instance
 * turns that into an id and times. They count on rules the parser enforces, such as a run lasting
 * no longer than its repeat.
 */
#include "server/EventSchedule.h"

#include "platform/file/TextFile.h"
#include "platform/json/Json.h"
#include "platform/json/LimitedParse.h"
#include "server/store/Matches.h"

#include <algorithm>
#include <climits>
#include <set>

namespace server {
namespace {

using qe::Json;

constexpr size_t maxScheduleBytes = 1 << 20;
constexpr long long minRepeatSeconds = 3600;
constexpr int maxWinners = 100;
constexpr int maxEventGames = 10;
constexpr long long maxSeconds = 100LL * 365 * 24 * 3600;

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
long long daysFromCivil(long long y, long long m, long long d) {
    // Years are counted from March here, which puts the leap day at the very end of a year;
    // January and February therefore belong to the year before. 1970-01-01 becomes day 306 of year
    // 1969, and the sum 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Taking off 399 first makes the division round down for negative years; an era is 400 years,
    // or 146097 days.
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool integer(const Json& v, long long& out) {
    if (v.is_number_unsigned()) {
        // Compared while still unsigned, because a larger value would not fit the signed result.
        if (v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) return false;
        out = static_cast<long long>(v.get<unsigned long long>());
        return true;
    }
    // A number held as floating point is refused even when its value is whole.
    if (!v.is_number_integer()) return false;
    out = v.get<long long>();
    return true;
}

// Reads one object's members against the names it may have; says which member is wrong.
struct Reader {
    // The object and the error text are references, so both must outlive the Reader.
    const Json& object;
    std::string where;
    std::string& error;

    bool only(std::initializer_list<const char*> names) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known =
                std::any_of(names.begin(), names.end(), [&](const char* n) { return it.key() == n; });
            if (!known) return fail("has an unknown member \"" + it.key() + "\"");
        }
        return true;
    }
    bool has(const char* name) const { return object.contains(name); }
    bool fail(const std::string& why) {
        error = where + " " + why;
        return false;
    }
    bool number(const char* name, long long low, long long high, long long& out, bool required = true) {
        // An absent optional member counts as success and leaves out alone, so the caller's
        // default stands.
        if (!has(name)) return !required || fail("lacks \"" + std::string(name) + "\"");
        long long v = 0;
        if (!integer(object[name], v) || v < low || v > high)
            return fail("\"" + std::string(name) + "\" must be a whole number from " + std::to_string(low) +
                        " to " + std::to_string(high));
        out = v;
        return true;
    }
    bool number(const char* name, long long low, long long high, int& out, bool required = true) {
        // Starting from the present value lets an absent optional member write the same value
        // back. The high bound must fit an int for the cast below to keep the value.
        long long v = out;
        if (!number(name, low, high, v, required)) return false;
        out = static_cast<int>(v);
        return true;
    }
};

bool readEvent(const Json& item, size_t index, ScheduledEvent& e, std::string& error) {
    Reader r{item, "event " + std::to_string(index + 1), error};
    if (!item.is_object()) return r.fail("is not an object");
    if (!r.only({"id", "name", "gameType", "scenes", "start", "length", "repeat", "quota", "winners"}))
        return false;
    if (!r.number("id", 1, maxEventId, e.id)) return false;
    // Once the id is known, later messages name the event by it instead of by its place in the
    // list.
    r.where = "event id " + std::to_string(e.id);
    if (!r.has("name") || !item["name"].is_string()) return r.fail("needs a text \"name\"");
    e.name = item["name"].get<std::string>();
    // The client shows the name through its dictionary, which holds these five.
    if (e.name.size() != 6 || e.name.compare(0, 5, "event") != 0 || e.name[5] < '1' || e.name[5] > '5')
        return r.fail("\"name\" must be one of event1 to event5");
    if (!r.number("gameType", eventType::lowest, eventType::highest, e.gameType)) return false;
    if (!r.has("scenes") || !item["scenes"].is_array() || item["scenes"].empty() ||
        item["scenes"].size() > maxEventGames)
        return r.fail("needs \"scenes\": a list of 1 to " + std::to_string(maxEventGames) +
                      " game positions");
    // The set refuses a repeated position and also gives the number of games at the end.
    std::set<long long> seen;
    e.scenes.clear();
    for (const Json& g : item["scenes"]) {
        long long position = -1;
        if (!integer(g, position) || position < 0 || position >= catalogueSize)
            return r.fail("\"scenes\" holds something other than a game position 0 to " +
                          std::to_string(catalogueSize - 1));
        if (!seen.insert(position).second) return r.fail("\"scenes\" names a game twice");
        // Positions keep the order of the file: 2, 0, 1 becomes "2-0-1".
        e.scenes += (e.scenes.empty() ? "" : "-") + std::to_string(position);
    }
    e.games = static_cast<int>(seen.size());
    if (!r.has("start")) return r.fail("lacks \"start\"");
    const Json& start = item["start"];
    if (start.is_string()) {
        if (!parseUtcTime(start.get<std::string>(), e.start))
            return r.fail("\"start\" must be a time like 2024-05-01T18:00:00Z or seconds since 1970");
    } else if (!r.number("start", 0, maxSeconds, e.start)) {
        return false;
    }
    if (!r.number("length", 1, maxSeconds, e.length)) return false;
    e.repeat = 0;
    if (r.has("repeat")) {
        const Json& repeat = item["repeat"];
        if (repeat == "daily") {
            e.repeat = 24 * 3600;
        } else if (repeat == "weekly") {
            // Any other text fails in integer, so it gets the same message as a number out of
            // range.
            e.repeat = 7 * 24 * 3600;
        } else if (!integer(repeat, e.repeat) || e.repeat < minRepeatSeconds || e.repeat > maxSeconds) {
            return r.fail("\"repeat\" must be \"daily\", \"weekly\" or seconds from " +
                          std::to_string(minRepeatSeconds));
        }
        // Equal values are allowed and make runs follow each other without a gap. A longer run
        // would overlap the next one, and the queries below assume that at most one run of an
        // event is on.
        if (e.length > e.repeat) return r.fail("lasts longer than it takes to repeat");
    }
    // Without a quota the 0 of a new ScheduledEvent stays, which means no limit.
    if (!r.number("quota", 0, 1000, e.quota, false)) return false;
    return r.number("winners", 1, maxWinners, e.winners);
}

bool overlap(const ScheduledEvent& a, const ScheduledEvent& b) {
    // The end is not part of a run, so an event ending at 1000 and another starting at 1000 do not
    // overlap.
    return a.start < b.start + b.length && b.start < a.start + a.length;
}

bool checkTogether(const std::vector<ScheduledEvent>& events, std::string& error) {
    int withQuota = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const ScheduledEvent& a = events[i];
        // Adds 1 for an event with a quota and 0 for the others.
        withQuota += a.quota > 0;
        for (size_t j = i + 1; j < events.size(); ++j) {
            const ScheduledEvent& b = events[j];
            if (a.id == b.id) {
                error = "two events have the id " + std::to_string(a.id);
                return false;
            }
            // The client names an event by its gameType alone, so two of one type may never run at
            // once: only one-off events that do not overlap may share one.
            if (a.gameType == b.gameType && (a.repeat || b.repeat || overlap(a, b))) {
                error = "events " + std::to_string(a.id) + " and " + std::to_string(b.id) +
                        " share gameType " + std::to_string(a.gameType) + " and may run at the same time";
                return false;
            }
        }
    }
    // The client shows a games-left counter on one card only (the second).
    if (withQuota > 1) {
        error = "only one event may have a quota";
        return false;
    }
    return true;
}

} // namespace

bool parseUtcTime(const std::string& text, long long& out) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return false;
    // Accepts plain digits only, so a sign or a space inside a field refuses the whole time. The
    // fixed length checked above keeps the indexes in range.
    auto digits = [&](size_t at, size_t count, long long& v) {
        v = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        return true;
    };
    long long y, mo, d, h, mi, s;
    if (!digits(0, 4, y) || !digits(5, 2, mo) || !digits(8, 2, d) || !digits(11, 2, h) ||
        !digits(14, 2, mi) || !digits(17, 2, s))
        return false;
    // February has 29 here; the leap test below then has to refuse only the 29th in other years.
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes monthDays, so the order of these tests matters. A
    // leap second, written as 60, is refused.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || (mo == 2 && d == 29 && !leap) ||
        h > 23 || mi > 59 || s > 59)
        return false;
    // 1970-01-02T01:00:00Z gives 1 * 86400 + 1 * 3600 = 90000.
    out = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

bool parseSchedule(const std::string& text, EventSchedule& out, std::string& error) {
    Json root;
    if (!qe::parseJsonLimited(text, root, qe::JsonLimits{8, false}, error)) return false;
    Reader r{root, "the schedule", error};
    if (!root.is_object()) return r.fail("is not a JSON object");
    if (!r.only({"events", "maxScorePerGame", "maxShotsPerGame", "showEndedSeconds", "lateReportSeconds"}))
        return false;
    EventSchedule s;
    // The two score limits must be in the file; the other two keep the defaults of EventSchedule
    // when absent.
    if (!r.number("maxScorePerGame", 1, 1'000'000, s.maxScorePerGame) ||
        !r.number("maxShotsPerGame", 1, 100'000, s.maxShotsPerGame) ||
        !r.number("showEndedSeconds", 0, maxSeconds, s.showEndedSeconds, false) ||
        !r.number("lateReportSeconds", 0, 24 * 3600, s.lateReportSeconds, false))
        return false;
    // The list must be there but may be empty, which gives a schedule with no events.
    if (!r.has("events") || !root["events"].is_array()) return r.fail("needs an \"events\" list");
    for (size_t i = 0; i < root["events"].size(); ++i) {
        ScheduledEvent e;
        if (!readEvent(root["events"][i], i, e, error)) return false;
        s.events.push_back(std::move(e));
    }
    if (!checkTogether(s.events, error)) return false;
    out = std::move(s);
    return true;
}

bool loadSchedule(const std::string& path, EventSchedule& out, std::string& error) {
    std::string text;
    // The reason is gathered apart from error so that the file's path can go in front of it.
    std::string why;
    if (!qe::readTextFile(path, text, why, maxScheduleBytes)) {
        error = "events file " + path + ": " + why;
        return false;
    }
    if (!parseSchedule(text, out, why)) {
        error = "events file " + path + ": " + why;
        return false;
    }
    return true;
}

EventInstance EventSchedule::instance(const ScheduledEvent& e, long long run) const {
    // A run number of runsPerEvent or more would spill into the ids of the next event, and an
    // event that does not repeat has run 0 only.
    if (run < 0 || run >= runsPerEvent || (run > 0 && e.repeat == 0)) return {};
    long long start = e.start + run * e.repeat;
    // Run 3 of event 7 gets the id 7 * 100000 + 3 = 700003. The instance points at the event
    // instead of copying it, so it is good only while that event stays where it is in memory.
    return {&e, e.id * runsPerEvent + run, start, start + e.length};
}

EventInstance EventSchedule::instanceById(long long id) const {
    // Undoes the id made by instance: 700003 / 100000 is event 7 and the remainder is run 3. The
    // remainder still goes through instance, so a run the event cannot have gives an empty result.
    for (const ScheduledEvent& e : events)
        if (id / runsPerEvent == e.id) return instance(e, id % runsPerEvent);
    return {};
}

EventInstance EventSchedule::running(const ScheduledEvent& e, long long now) const {
    // Needed because integer division rounds toward zero: a time shortly before the start would
    // otherwise count as run 0 and look as if it were running.
    if (now < e.start) return {};
    // With start 1000, length 3600 and repeat 86400, the time 90000 gives 89000 / 86400 = run 1,
    // which lasts from 87400 up to 91000. The check of the end below rules out the gap between two
    // runs.
    EventInstance i = instance(e, e.repeat ? (now - e.start) / e.repeat : 0);
    return i && now < i.end ? i : EventInstance{};
}

EventInstance EventSchedule::lastEnded(const ScheduledEvent& e, long long now) const {
    if (now < e.start + e.length) return {};
    // Taking off the length as well counts ends instead of starts. In the same example run 1
    // becomes the last ended at exactly 91000, as 86400 / 86400 = 1; one second earlier the result
    // is still run 0.
    long long run = e.repeat ? (now - e.start - e.length) / e.repeat : 0;
    // After the last run that can have an id, that run stays the last ended one.
    return instance(e, std::min(run, runsPerEvent - 1));
}

EventInstance EventSchedule::next(const ScheduledEvent& e, long long now) const {
    if (now < e.start) return instance(e, 0);
    // A run starting exactly now is not the next one: at the start of run 0 this gives run 1. When
    // the run numbers are used up, instance returns an empty result.
    return e.repeat ? instance(e, (now - e.start) / e.repeat + 1) : EventInstance{};
}

EventInstance EventSchedule::runningOfType(int gameType, long long now) const {
    for (const ScheduledEvent& e : events)
        if (e.gameType == gameType)
            if (EventInstance i = running(e, now)) return i;
    return {};
}

EventInstance EventSchedule::lastEndedOfType(int gameType, long long now) const {
    // One-off events may share a gameType, so the last run of each is compared by its end.
    EventInstance best;
    for (const ScheduledEvent& e : events)
        if (e.gameType == gameType)
            if (EventInstance i = lastEnded(e, now); i && (!best || i.end > best.end)) best = i;
    return best;
}

bool EventSchedule::anyRunning(long long now) const {
    return std::any_of(events.begin(), events.end(),
                       [&](const ScheduledEvent& e) { return bool(running(e, now)); });
}

bool EventSchedule::listed(const ScheduledEvent& e, long long now) const {
    // A repeating event passes here as long as it has runs to come, so showEndedSeconds matters
    // only after the final run. With an end at 5000 and 600 seconds to show, 5599 is the last
    // second listed.
    if (running(e, now) || next(e, now)) return true;
    EventInstance ended = lastEnded(e, now);
    return ended && now < ended.end + showEndedSeconds;
}

} // namespace server
