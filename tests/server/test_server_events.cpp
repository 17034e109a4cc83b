// Timed events: the schedule file, the event list, event games, the games quota, team flags and
// totals, standings and winners. Servers run on schedules written for the test, with events that
// start now and last a few seconds, so a test can watch one end.
#include "ServerClient.h"

#include "server/EventSchedule.h"
#include "server/Service.h"
#include "server/store/Events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

using namespace servertest;

namespace {

long long nowSeconds() {
    return static_cast<long long>(std::time(nullptr));
}

// One event of a schedule; `extra` adds members such as ", \"quota\": 2".
std::string event(int id, const char* name, int gameType, long long start, long long length,
                  const std::string& extra = "") {
    return "{\"id\": " + std::to_string(id) + ", \"name\": \"" + name +
           "\", \"gameType\": " + std::to_string(gameType) +
           ", \"scenes\": [3, 14, 27], \"start\": " + std::to_string(start) +
           ", \"length\": " + std::to_string(length) + ", \"winners\": 2" + extra + "}";
}

std::string schedule(const std::vector<std::string>& events, const std::string& extra = "") {
    std::string list;
    for (const std::string& e : events)
        list += (list.empty() ? "" : ", ") + e;
    return "{\"maxScorePerGame\": 100, \"maxShotsPerGame\": 50, \"lateReportSeconds\": 0" + extra +
           ", \"events\": [" + list + "]}";
}

Client device(const std::string& uuid) {
    Client c;
    c.uuid = uuid;
    return c;
}

void waitUntil(long long second) {
    while (nowSeconds() < second)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

class ServerEvents : public ::testing::Test {
protected:
    bool start(const std::string& scheduleText) {
        std::string path = s.dir.path + "/events.json";
        std::ofstream(path) << scheduleText;
        s.config.eventsFile = path;
        return s.start();
    }
    int port() const { return s.port(); }

    qe::Json list(const Client& c) { return call(port(), c, "wsEvent", ""); }
    qe::Json newGame(const Client& c, int gameType, int flag = 0) {
        std::string t = std::to_string(gameType), f = std::to_string(flag);
        return call(port(), c, "wsEventNewGame", t + f, {{"gameType", t}, {"point", "0"}, {"flag", f}});
    }
    qe::Json picker(const Client& c, int entry) {
        std::string e = std::to_string(entry);
        return call(port(), c, "wsEventGame", e, {{"gameType", e}, {"point", "0"}});
    }
    qe::Json gameEnd(const Client& c, int gameType, long long score, long long shots = 10, long long id = 0,
                     long long time = 0) {
        std::string i = std::to_string(id), sc = std::to_string(score);
        return call(port(), c, "wsEventGameEnd", i + sc,
                    {{"gameType", std::to_string(gameType)},
                     {"id", i},
                     {"score", sc},
                     {"shootcount", std::to_string(shots)},
                     {"time", std::to_string(time)}});
    }
    qe::Json setFlag(const Client& c, int flag) {
        std::string f = std::to_string(flag);
        return call(port(), c, "wsEventSetUserFlag", f, {{"flag", f}});
    }
    qe::Json leaderboard(const Client& c, int gameType, int win) {
        std::string t = std::to_string(gameType);
        return call(port(), c, "wsEventLeaderboard", t, {{"eventGameType", t}, {"win", std::to_string(win)}});
    }
    // The listed event of that gameType.
    qe::Json eventOf(const Client& c, int gameType) {
        qe::Json reply = list(c);
        for (const qe::Json& e : reply["data"])
            if (e["gameType"] == gameType) return e;
        return qe::Json();
    }
    std::vector<std::pair<std::string, long long>> rows(const qe::Json& reply) {
        std::vector<std::pair<std::string, long long>> out;
        for (const qe::Json& r : reply["data"])
            out.emplace_back(r["username"].get<std::string>(), r["score"].get<long long>());
        return out;
    }
    void name(const Client& c, const std::string& username) {
        ASSERT_EQ(errCode(call(port(), c, "wsSettings", username, {{"nusername", username}})), "");
    }

    RunningServer s;
};

} // namespace

TEST(ServerEventSchedule, ReadsStrictly) {
    const std::string good = event(1, "event1", 13, 1000, 100);
    struct Case {
        const char* name;
        std::string text;
        const char* errorPart; // nullptr: accepted
    };
    const Case cases[] = {
        {"a good schedule", schedule({good, event(2, "event2", 14, 1000, 100, ", \"repeat\": \"weekly\"")}),
         nullptr},
        {"no events at all", schedule({}), nullptr},
        {"not JSON", "{\"events\": [", "parse error"},
        {"an unknown root member", schedule({good}, ", \"speed\": 1"), "\"speed\""},
        {"an unknown event member", schedule({event(1, "event1", 13, 1000, 100, ", \"colour\": 1")}),
         "\"colour\""},
        {"no score bound", "{\"maxShotsPerGame\": 5, \"events\": []}", "maxScorePerGame"},
        {"a name the client lacks", schedule({event(1, "event6", 13, 1000, 100)}), "event1 to event5"},
        {"a match cup as gameType", schedule({event(1, "event1", 3, 1000, 100)}), "gameType"},
        {"a fractional quota", schedule({event(1, "event1", 13, 1000, 100, ", \"quota\": 1.5")}), "quota"},
        {"no length",
         "{\"maxScorePerGame\": 1, \"maxShotsPerGame\": 1, \"events\": [{\"id\": 1, \"name\": "
         "\"event1\", \"gameType\": 13, \"scenes\": [1], \"start\": 0, \"winners\": 1}]}",
         "lacks \"length\""},
        {"a game outside the catalogue",
         "{\"maxScorePerGame\": 1, \"maxShotsPerGame\": 1, \"events\": [{\"id\": 1, \"name\": \"event1\", "
         "\"gameType\": 13, \"scenes\": [1, 90], \"start\": 0, \"length\": 5, \"winners\": 1}]}",
         "game position"},
        {"a game twice",
         "{\"maxScorePerGame\": 1, \"maxShotsPerGame\": 1, \"events\": [{\"id\": 1, \"name\": \"event1\", "
         "\"gameType\": 13, \"scenes\": [4, 4], \"start\": 0, \"length\": 5, \"winners\": 1}]}",
         "twice"},
        {"a start that is no time",
         "{\"maxScorePerGame\": 1, \"maxShotsPerGame\": 1, \"events\": [{\"id\": 1, \"name\": \"event1\", "
         "\"gameType\": 13, \"scenes\": [4], \"start\": \"May 1st\", \"length\": 5, \"winners\": 1}]}",
         "start"},
        {"longer than its repetition", schedule({event(1, "event1", 13, 0, 7200, ", \"repeat\": 3600")}),
         "longer"},
        {"repeating too often", schedule({event(1, "event1", 13, 0, 10, ", \"repeat\": 60")}), "repeat"},
        {"two events with one id", schedule({good, event(1, "event2", 15, 1000, 100)}), "id 1"},
        {"one gameType at one time", schedule({good, event(2, "event2", 13, 1050, 100)}), "gameType 13"},
        {"one gameType, one repeating",
         schedule({good, event(2, "event2", 13, 5000, 100, ", \"repeat\": 86400")}), "gameType 13"},
        {"one gameType one after the other", schedule({good, event(2, "event2", 13, 1100, 100)}), nullptr},
        {"two quotas",
         schedule({event(1, "event1", 13, 0, 100, ", \"quota\": 2"),
                   event(2, "event2", 15, 0, 100, ", \"quota\": 3")}),
         "quota"},
    };
    for (const Case& c : cases) {
        server::EventSchedule out;
        std::string error;
        bool ok = server::parseSchedule(c.text, out, error);
        if (!c.errorPart) {
            EXPECT_TRUE(ok) << c.name << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(ServerEventSchedule, TimesAndRunsOfARepeatingEvent) {
    struct TimeCase {
        const char* text;
        long long seconds; // -1: refused
    };
    const TimeCase times[] = {
        {"1970-01-01T00:00:00Z", 0},          {"2024-01-01T00:00:00Z", 1704067200},
        {"2024-02-29T12:30:05Z", 1709209805}, {"2023-02-29T00:00:00Z", -1},
        {"2024-01-01 00:00:00Z", -1},         {"2024-01-01T24:00:00Z", -1},
        {"2024-01-01T00:00:00", -1},
    };
    for (const TimeCase& t : times) {
        long long out = -1;
        EXPECT_EQ(server::parseUtcTime(t.text, out), t.seconds >= 0) << t.text;
        if (t.seconds >= 0) {
            EXPECT_EQ(out, t.seconds) << t.text;
        }
    }

    server::EventSchedule s;
    std::string error;
    ASSERT_TRUE(server::parseSchedule(
        schedule({event(7, "event3", 15, 1'000'000, 3600, ", \"repeat\": \"daily\"")}), s, error))
        << error;
    const server::ScheduledEvent& e = s.events[0];
    EXPECT_EQ(e.scenes, "3-14-27");
    EXPECT_EQ(e.games, 3);
    EXPECT_EQ(e.repeat, 86400);
    long long day = 86400;
    EXPECT_FALSE(s.running(e, 999'999));
    EXPECT_EQ(s.next(e, 999'999).id, 7 * server::runsPerEvent);
    EXPECT_FALSE(s.lastEnded(e, 999'999));
    // Inside run 2, then between runs 2 and 3.
    server::EventInstance run2 = s.running(e, 1'000'000 + 2 * day + 10);
    ASSERT_TRUE(run2);
    EXPECT_EQ(run2.id, 7 * server::runsPerEvent + 2);
    EXPECT_EQ(run2.end, 1'000'000 + 2 * day + 3600);
    EXPECT_EQ(s.lastEnded(e, run2.start + 10).id, run2.id - 1);
    long long between = run2.end + 5;
    EXPECT_FALSE(s.running(e, between));
    EXPECT_EQ(s.lastEnded(e, between).id, run2.id);
    EXPECT_EQ(s.next(e, between).start, 1'000'000 + 3 * day);
    EXPECT_EQ(s.instanceById(run2.id).start, run2.start);
    EXPECT_TRUE(s.runningOfType(15, run2.start));
    EXPECT_FALSE(s.runningOfType(13, run2.start));
}

TEST(ServerEventSchedule, ABadFileStopsTheStart) {
    struct Case {
        const char* name;
        std::string text; // empty: no file at all
    };
    const Case cases[] = {
        {"missing", ""},
        {"broken", "{\"events\": [}"},
        {"wrong type", "{\"maxScorePerGame\": \"many\", \"maxShotsPerGame\": 1, \"events\": []}"},
    };
    for (const Case& c : cases) {
        RunningServer s;
        s.config.eventsFile = s.dir.path + "/events.json";
        if (!c.text.empty()) std::ofstream(s.config.eventsFile) << c.text;
        EXPECT_FALSE(s.start()) << c.name;
        EXPECT_NE(s.error.find("events file " + s.config.eventsFile), std::string::npos)
            << c.name << ": " << s.error;
    }
    RunningServer shipped; // no --events: the schedule that ships with the content
    EXPECT_TRUE(shipped.start()) << shipped.error;
    EXPECT_EQ(errCode(call(shipped.port(), device("d"), "wsEvent", "")), "");
}

TEST_F(ServerEvents, ListTellsTimingAndPutsTheQuotaSecond) {
    long long now = nowSeconds();
    ASSERT_TRUE(start(schedule(
        {
            event(1, "event1", 13, now - 10, 1000),                       // runs, ends in ~990 s
            event(2, "event2", 17, now + 500, 100),                       // starts in ~500 s
            event(3, "event3", 15, now - 10, 2000, ", \"quota\": 3"),     // runs, longer, with a quota
            event(4, "event4", 16, now - 3 * 86400, 100),                 // ended long ago: not listed
            event(5, "event5", 18, now - 200, 100, ", \"repeat\": 3600"), // ended, runs again in ~3400 s
        },
        ", \"showEndedSeconds\": 86400")))
        << s.error;
    Client c = device("lister");
    qe::Json reply = list(c);
    ASSERT_EQ(errCode(reply), "") << reply.dump();
    const qe::Json& events = reply["data"];
    ASSERT_EQ(events.size(), 4u) << reply.dump();
    std::vector<int> types;
    for (const qe::Json& e : events)
        types.push_back(e["gameType"].get<int>());
    EXPECT_EQ(types, (std::vector<int>{13, 15, 17, 18})) << "the event with a quota is listed second";

    struct Expect {
        bool run;
        bool active;
        long long timeLeft;
        int quota;
    };
    const Expect expected[] = {
        {true, true, 990, 0}, {true, false, 1990, 3}, {false, false, 500, 0}, {false, false, 3400, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const qe::Json& e = events[i];
        EXPECT_EQ(e["eventRun"], expected[i].run) << i;
        EXPECT_EQ(e["eventActive"], expected[i].active) << i << ": the running one that ends first";
        EXPECT_NEAR(e["timeLeft"].get<double>(), double(expected[i].timeLeft), 3.0) << i;
        EXPECT_EQ(e["eventLeftScore"], expected[i].quota) << i;
        EXPECT_EQ(e["scenes"], "3-14-27") << i;
        EXPECT_EQ(e["score"]["score1"], 0) << i;
        EXPECT_EQ(e["score"]["lastRank"], 0) << i;
    }
    EXPECT_EQ(events[0]["name"], "event1");
    EXPECT_EQ(events[0]["id"], 1 * server::runsPerEvent);
    EXPECT_EQ(events[3]["id"], 5 * server::runsPerEvent) << "an ended event shows its last run";
    EXPECT_EQ(call(port(), c, "wsMain", "")["data"]["hasEvent"], true);
}

TEST_F(ServerEvents, NothingRunningMeansNoEventInTheProfile) {
    long long now = nowSeconds();
    ASSERT_TRUE(start(schedule({event(1, "event1", 13, now + 600, 100)}))) << s.error;
    Client c = device("idle");
    EXPECT_EQ(call(port(), c, "wsMain", "")["data"]["hasEvent"], false);
    qe::Json refused = newGame(c, 13);
    EXPECT_EQ(errCode(refused), "2");
    EXPECT_EQ(refused["error"]["action"], "reload");
    EXPECT_FALSE(refused["error"]["btnText"].get<std::string>().empty()) << "the popup's only way out";
}

TEST_F(ServerEvents, StandingsWhileRunningAndWinnersAfterTheEnd) {
    long long start0 = nowSeconds();
    const long long length = 4;
    ASSERT_TRUE(start(schedule({event(1, "event1", 13, start0, length)}))) << s.error;
    Client a = device("a"), b = device("b"), c = device("c");
    name(a, "Alya");
    name(b, "Bora");
    name(c, "Cem");

    EXPECT_EQ(errCode(gameEnd(a, 13, 30)), "event_no_game") << "a report needs a game opened first";
    for (const Client* p : {&a, &b, &c}) {
        qe::Json opened = newGame(*p, 13);
        ASSERT_EQ(errCode(opened), "") << opened.dump();
        EXPECT_EQ(opened["data"]["result"], 1) << "gameType 13: the client starts the run at once";
    }
    EXPECT_EQ(gameEnd(a, 13, 30)["data"]["message"], "True");
    EXPECT_EQ(errCode(gameEnd(b, 13, 50)), "");
    EXPECT_EQ(errCode(gameEnd(c, 13, 40)), "");
    EXPECT_EQ(errCode(gameEnd(c, 13, 45)), "event_no_game") << "one raising report per game opened";
    ASSERT_EQ(errCode(newGame(c, 13)), "");
    EXPECT_EQ(errCode(gameEnd(c, 13, 45)), "");
    EXPECT_EQ(errCode(gameEnd(c, 13, 45)), "") << "a retried report is answered again";
    EXPECT_EQ(errCode(gameEnd(c, 13, 20)), "") << "a lower run changes nothing";

    struct Refused {
        const char* name;
        long long score, shots, id, time;
        const char* errCode;
    };
    const Refused refusals[] = {
        {"negative score", -1, 10, 0, 0, "event_score"},
        {"negative shots", 10, -1, 0, 0, "event_score"},
        {"negative time", 10, 10, 0, -5, "event_score"},
        {"above three games' ceiling", 301, 10, 0, 0, "event_score"},
        {"more shots than three games allow", 10, 151, 0, 0, "event_score"},
        {"a match id", 10, 10, 12, 0, "event_match"},
    };
    for (const Refused& r : refusals)
        EXPECT_EQ(errCode(gameEnd(a, 13, r.score, r.shots, r.id, r.time)), r.errCode) << r.name;
    EXPECT_EQ(errCode(gameEnd(a, 99, 10)), "event_over") << "no event of that gameType";

    qe::Json standings = leaderboard(a, 13, 0);
    ASSERT_EQ(errCode(standings), "") << standings.dump();
    EXPECT_EQ(rows(standings),
              (std::vector<std::pair<std::string, long long>>{{"Bora", 50}, {"Cem", 45}, {"Alya", 30}}));
    for (const qe::Json& r : standings["data"]) {
        EXPECT_EQ(r["winnerCount"], 2);
        EXPECT_EQ(r["flag"], 0);
    }
    qe::Json mine = eventOf(c, 13);
    EXPECT_EQ(mine["score"]["score1"], 45);
    EXPECT_EQ(mine["score"]["score2"], 2);
    EXPECT_EQ(errCode(leaderboard(a, 13, 2)), "number");
    EXPECT_EQ(errCode(leaderboard(a, 77, 0)), "event_unknown");
    EXPECT_TRUE(leaderboard(a, 13, 1)["data"].empty()) << "no run has ended yet";

    waitUntil(start0 + length);
    qe::Json winners = leaderboard(a, 13, 1);
    ASSERT_EQ(errCode(winners), "");
    EXPECT_EQ(rows(winners), (std::vector<std::pair<std::string, long long>>{{"Bora", 50}, {"Cem", 45}}));
    EXPECT_EQ(rows(leaderboard(a, 13, 0)).size(), 3u) << "standings of the run that ended";
    qe::Json ended = eventOf(a, 13);
    EXPECT_EQ(ended["eventRun"], false);
    EXPECT_EQ(ended["score"]["lastRank"], 3);
    EXPECT_EQ(eventOf(b, 13)["score"]["lastRank"], 1);
    EXPECT_EQ(eventOf(device("newcomer"), 13)["score"]["lastRank"], 0);
    qe::Json late = newGame(a, 13);
    EXPECT_EQ(errCode(late), "2");
    EXPECT_EQ(late["error"]["action"], "reload");
    EXPECT_EQ(errCode(gameEnd(a, 13, 60)), "event_over");
}

TEST_F(ServerEvents, TeamEventTotalsAndWinner) {
    long long start0 = nowSeconds();
    const long long length = 4;
    ASSERT_TRUE(start(schedule({event(2, "event2", 14, start0, length)}))) << s.error;
    Client p1 = device("p1"), p2 = device("p2"), p3 = device("p3");
    name(p1, "Blue One");
    name(p2, "Blue Two");
    name(p3, "Red Ace");

    EXPECT_EQ(errCode(newGame(p1, 14)), "event_team_needed");
    EXPECT_EQ(eventOf(p1, 14)["eventRun"], true);
    const std::pair<int, const char*> flags[] = {
        {0, "event_flag"}, {3, "event_flag"}, {1, ""}, {1, ""}, {2, "event_flag_taken"}};
    for (const auto& [flag, code] : flags)
        EXPECT_EQ(errCode(setFlag(p1, flag)), code) << "flag " << flag;
    EXPECT_EQ(eventOf(p1, 14)["score"]["flag"], 1);
    ASSERT_EQ(errCode(setFlag(p2, 1)), "");
    ASSERT_EQ(errCode(setFlag(p3, 2)), "");

    for (const Client* p : {&p1, &p2, &p3}) {
        qe::Json opened = newGame(*p, 14, p == &p3 ? 2 : 1);
        ASSERT_EQ(errCode(opened), "") << opened.dump();
        EXPECT_EQ(opened["data"]["result"], 1) << "a match, played from My games";
    }
    EXPECT_EQ(gameEnd(p1, 14, 30)["data"]["message"], "True");
    ASSERT_EQ(errCode(gameEnd(p2, 14, 25)), "");
    ASSERT_EQ(errCode(gameEnd(p3, 14, 40)), "");
    ASSERT_EQ(errCode(gameEnd(p3, 14, 20)), "") << "no better: the team's total stays";
    qe::Json running = eventOf(p1, 14);
    EXPECT_EQ(running["eventFlagScore1"], 55);
    EXPECT_EQ(running["eventFlagScore2"], 40);
    EXPECT_EQ(running["eventFlagWin"], 0) << "no winner while it runs";
    qe::Json standings = leaderboard(p1, 14, 0);
    EXPECT_EQ(rows(standings), (std::vector<std::pair<std::string, long long>>{
                                   {"Red Ace", 40}, {"Blue One", 30}, {"Blue Two", 25}}));
    EXPECT_EQ(standings["data"][0]["flag"], 2);
    EXPECT_EQ(standings["data"][1]["flag"], 1);

    waitUntil(start0 + length);
    qe::Json ended = eventOf(p3, 14);
    EXPECT_EQ(ended["eventFlagWin"], 1);
    EXPECT_EQ(ended["eventFlagScore1"], 55);
    qe::Json winners = leaderboard(p3, 14, 1);
    ASSERT_EQ(errCode(winners), "");
    EXPECT_EQ(rows(winners),
              (std::vector<std::pair<std::string, long long>>{{"Blue One", 30}, {"Blue Two", 25}}))
        << "the winning team's best players win, even below the other team's best";
    for (const qe::Json& r : winners["data"]) {
        EXPECT_EQ(r["flag"], 1);
        EXPECT_EQ(r["winnerCount"], 2);
    }
    EXPECT_EQ(errCode(setFlag(device("late"), 1)), "event_over");
}

TEST_F(ServerEvents, GamesQuota) {
    long long now = nowSeconds();
    ASSERT_TRUE(start(schedule(
        {event(1, "event1", 13, now - 5, 3600), event(3, "event3", 15, now - 5, 3600, ", \"quota\": 2")})))
        << s.error;
    Client c = device("quota");
    ASSERT_EQ(errCode(newGame(c, 15)), "");
    EXPECT_EQ(gameEnd(c, 15, 10)["data"]["message"], "True");
    ASSERT_EQ(errCode(newGame(c, 15)), "");
    EXPECT_EQ(gameEnd(c, 15, 20)["data"]["message"], "False") << "no game left to play";
    EXPECT_EQ(errCode(newGame(c, 15)), "event_quota");
    qe::Json e = eventOf(c, 15);
    EXPECT_EQ(e["eventLeftScore"], 2);
    EXPECT_EQ(e["score"]["score2"], 2);
    EXPECT_EQ(e["score"]["score1"], 20);
    EXPECT_EQ(errCode(newGame(device("other"), 15)), "") << "the quota is each player's own";
    EXPECT_EQ(errCode(newGame(c, 13)), "") << "and each event's own";
}

TEST_F(ServerEvents, MatchEventsOpenInMyGamesAndCountForTheStandings) {
    long long now = nowSeconds();
    ASSERT_TRUE(
        start(schedule({event(4, "event4", 16, now - 5, 3600), event(1, "event1", 13, now - 5, 3600)})))
        << s.error;
    Client a = device("ma"), b = device("mb");
    name(a, "Arda");
    qe::Json opened = newGame(a, 16);
    ASSERT_EQ(errCode(opened), "") << opened.dump();
    EXPECT_EQ(opened["data"]["result"], 1);
    qe::Json again = newGame(a, 16);
    EXPECT_EQ(errCode(again), "2");
    EXPECT_EQ(again["error"]["action"], "mygames");
    EXPECT_FALSE(again["error"]["btnText"].get<std::string>().empty());
    EXPECT_EQ(errCode(picker(a, 3)), "2") << "the picker keeps the same rules";

    // The picker's fourth entry is "event4": b joins a's waiting match.
    qe::Json joined = picker(b, 3);
    ASSERT_EQ(errCode(joined), "") << joined.dump();
    EXPECT_EQ(joined["data"]["result"], 1);
    qe::Json runFromPicker = picker(b, 0);
    ASSERT_EQ(errCode(runFromPicker), "");
    EXPECT_EQ(runFromPicker["data"]["result"], 0) << "a run event is played from the event screen";
    EXPECT_EQ(errCode(picker(b, 5)), "event_unknown");
    EXPECT_EQ(errCode(picker(b, 1)), "event_unknown") << "no event2 in this schedule";

    long long instance = eventOf(a, 16)["id"];
    long long aId = call(port(), a, "wsMain", "")["data"]["id"];
    server::db::Database& db = *s.server.service()->db;
    long long matches = 0, sides = 0, state = -1;
    std::string scenes;
    ASSERT_EQ(db.transact(server::db::Mode::read,
                          [&](server::db::Tx& tx) {
                              server::db::Rows m = tx.query(
                                  "SELECT COUNT(*), MAX(state), MAX(scenes) FROM matches WHERE event_id = ? "
                                  "AND game_type = 16",
                                  {instance});
                              matches = m.integer(0, 0);
                              state = m.integer(0, 1);
                              scenes = m.text(0, 2);
                              sides = tx.query("SELECT COUNT(*) FROM match_sides s JOIN matches m ON m.id = "
                                               "s.match_id WHERE m.event_id = ?",
                                               {instance})
                                          .integer(0, 0);
                              return tx.ok();
                          }),
              server::db::Outcome::committed);
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(sides, 2);
    EXPECT_EQ(state, 1) << "both sides in";
    EXPECT_EQ(scenes, "3-14-27");

    // The match's result, as the match results store it, counts for the event once.
    for (long long score : {33, 70})
        ASSERT_EQ(db.transact(server::db::Mode::write,
                              [&](server::db::Tx& tx) {
                                  return server::recordEventMatchResult(tx, instance, aId, score,
                                                                        nowSeconds());
                              }),
                  server::db::Outcome::committed);
    EXPECT_EQ(rows(leaderboard(a, 16, 0)), (std::vector<std::pair<std::string, long long>>{{"Arda", 33}}))
        << "one game opened, one result counted";
}

// An event's match played to the end through the match operations counts for the event's
// standings: both sides' scores, once each.
TEST_F(ServerEvents, AnEventMatchPlayedThroughTheMatchOperationsCountsForTheStandings) {
    long long now = nowSeconds();
    s.config.minMatchSeconds = 0;
    ASSERT_TRUE(start(schedule({event(4, "event4", 16, now - 5, 3600)}))) << s.error;
    Client a = device("ea"), b = device("eb");
    name(a, "Ece");
    name(b, "Bora");
    ASSERT_EQ(errCode(newGame(a, 16)), "");
    ASSERT_EQ(errCode(newGame(b, 16)), "") << "b joins a's waiting match";
    qe::Json active = call(port(), a, "wsMyGames", "")["data"]["active"];
    ASSERT_EQ(active.size(), 1u) << active.dump();
    std::string id = std::to_string(active[0]["id"].get<long long>());
    for (auto [who, score] : {std::pair{&a, 7}, std::pair{&b, 4}}) {
        ASSERT_EQ(errCode(call(port(), *who, "wsGameStart", id, {{"id", id}})), "");
        std::string sc = std::to_string(score);
        qe::Json end = call(port(), *who, "wsGameEnd", id,
                            {{"id", id}, {"score", sc}, {"shootcount", "12"}, {"time", "300"}});
        ASSERT_EQ(errCode(end), "") << end.dump();
        // The client retries: the same totals count once.
        ASSERT_EQ(errCode(call(port(), *who, "wsGameEnd", id,
                               {{"id", id}, {"score", sc}, {"shootcount", "12"}, {"time", "300"}})),
                  "");
    }
    EXPECT_EQ(rows(leaderboard(a, 16, 0)),
              (std::vector<std::pair<std::string, long long>>{{"Ece", 7}, {"Bora", 4}}));
}
