// Match results, expiry, friends and the leaderboards, end to end on a real server.
#include "ServerClient.h"

#include "run/GameCatalogue.h"
#include "server/GameLimits.h"
#include "server/Service.h"
#include "server/store/Matches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <thread>

using namespace servertest;

namespace {

// Five scene indices joined by dashes. GameLimits reads this text: the score ceiling adds up the
// ceilings of games 0 to 4, and the shot ceiling is five times the bound for one game.
const std::string scenes = "0-1-2-3-4";

// Sends nothing to the server. The id that createMatch needs comes from the wsMain reply, so a
// device must make that call before it can be put in a match.
Client device(const std::string& uuid) {
    Client c;
    c.uuid = uuid;
    return c;
}

// Tests fill this by position, so {30, 40, 0} means score 30, 40 throws and time 0. The fields are
// signed so that negative reports can be sent as well.
struct Totals {
    long long score = 0, shots = 0, time = 0;
};

// GoogleTest builds a new fixture object per test, so each test here starts its own server. Tests
// that compare whole leaderboards or search results count on no other test's players being there.
class ServerResults : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before start(). With zero, a report may follow its start at once; with a
        // minimum of 2 seconds, as in ServerResultsTiming, the same quick report is refused as
        // result_soon.
        s.config.minMatchSeconds = 0;
        ASSERT_TRUE(s.start()) << s.error;
    }
    int port() const { return s.port(); }
    // This is the running server's own database, so what a test writes here is seen by the
    // operations it calls next, and what the operations store can be read back with SQL.
    server::db::Database& db() { return *s.server.service()->db; }
    const server::GameLimits& limits() { return s.server.service()->limits; }

    qe::Json main(const Client& c) { return call(port(), c, "wsMain", ""); }
    // Every call is a real wsMain request, not a cached value. The paired test below shows that
    // such a visit can also bring an overdue match's result into the profile.
    long long idOf(const Client& c) { return main(c)["data"]["id"].get<long long>(); }
    // With an empty name no request is made at all. The check on the name is EXPECT and not ASSERT
    // because GoogleTest's ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    Client player(const std::string& uuid, const std::string& name = "") {
        Client c = device(uuid);
        if (!name.empty()) {
            EXPECT_EQ(errCode(call(port(), c, "wsSettings", name, {{"nusername", name}})), "") << name;
        }
        return c;
    }
    // Pairing is not this test's subject: the match is opened as the pairing would open it.
    long long openMatch(int gameType, std::vector<long long> players, long long limit = 3600) {
        // Stays 0 when createMatch fails, which callers can test for. The order of the players
        // gives the seats: the first is seat 1 and the second seat 2, which the SQL on match_sides
        // and winner_seat relies on.
        long long id = 0;
        db().transact(server::db::Mode::write, [&](server::db::Tx& tx) {
            server::NewMatch m;
            m.gameType = gameType;
            m.scenes = scenes;
            m.now = server::db::nowSeconds();
            m.timeLimitSeconds = limit;
            m.players = players;
            id = server::createMatch(tx, m);
            return id != 0;
        });
        return id;
    }
    qe::Json start(const Client& c, long long match) {
        std::string id = std::to_string(match);
        // The id goes out twice, once as the call's material and once as the form field. The
        // refusal table below builds its calls by hand in the same way.
        return call(port(), c, "wsGameStart", id, {{"id", id}});
    }
    qe::Json end(const Client& c, long long match, Totals t) {
        std::string id = std::to_string(match);
        return call(port(), c, "wsGameEnd", id,
                    {{"id", id},
                     {"score", std::to_string(t.score)},
                     {"shootcount", std::to_string(t.shots)},
                     {"time", std::to_string(t.time)}});
    }
    long long column(const char* sql, long long id) {
        // Remains -1 when no row matches or the query fails, so a missing row is not mistaken for
        // a stored 0. The SQL must hold exactly one placeholder, for the id, and only the first
        // column of the first row is read.
        long long v = -1;
        db().transact(server::db::Mode::read, [&](server::db::Tx& tx) {
            server::db::Rows r = tx.query(sql, {id});
            if (!r.empty()) v = r.integer(0, 0);
            return tx.ok();
        });
        return v;
    }

    RunningServer s;
};

// Compares a wsGameEnd reply from the caller's point of view. While the rival has not reported,
// its figures are 0, waiting is true and win means only that the caller leads so far, so the same
// side can get true now and false later.
void expectModel(const qe::Json& reply, long long you, long long youShots, long long rival,
                 long long rivalShots, bool waiting, bool win, const std::string& what) {
    // The ASSERT leaves this helper only, not the calling test. It stops an error reply from being
    // read as if it held a result.
    ASSERT_EQ(errCode(reply), "") << what << ": " << reply.dump();
    const qe::Json& d = reply["data"];
    EXPECT_EQ(d["youScore"], you) << what;
    EXPECT_EQ(d["youShootCount"], youShots) << what;
    EXPECT_EQ(d["rivalScore"], rival) << what;
    EXPECT_EQ(d["rivalShootCount"], rivalShots) << what;
    EXPECT_EQ(d["isRivalWaiting"], waiting) << what;
    EXPECT_EQ(d["youWin"], win) << what;
}

} // namespace

// Runs one full match per game type: first report, retry, changed report, second side's report
// sent several times at once, then the profiles of both players.
TEST_F(ServerResults, AWholeMatchRaisesTheWinnersCupAndPointsOnce) {
    struct Case {
        int gameType;
        const char* cupField; // nullptr: no cup
        long long points;
    };
    // Type 2, for example, must give the winner one goldWinCount and 3 points. Type 4 gives
    // neither cup nor points, yet the match still counts as played and won.
    const Case cases[] = {
        {0, "bronzeWinCount", 1},   {1, "silverWinCount", 2}, {2, "goldWinCount", 3},
        {3, "allstarWinCount", 10}, {4, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The tag goes into the uuids, so every game type gets two new players. With shared
        // players the totals would add up over the loop and the checks for exactly 1 would fail.
        std::string tag = "gameType " + std::to_string(c.gameType);
        Client a = player("winner-" + tag);
        Client b = player("loser-" + tag);
        long long match = openMatch(c.gameType, {idOf(a), idOf(b)});
        ASSERT_GT(match, 0);
        ASSERT_EQ(errCode(start(a, match)), "") << tag;
        ASSERT_EQ(errCode(start(b, match)), "") << tag;

        // The first side leads while the other has not played; its retry answers the same.
        expectModel(end(a, match, {30, 40, 0}), 30, 40, 0, 0, true, true, tag + " first report");
        expectModel(end(a, match, {30, 40, 0}), 30, 40, 0, 0, true, true, tag + " first report again");
        // A first report is final: 31 after 30 is refused rather than stored, and the winner's
        // retry further down still shows 30.
        EXPECT_EQ(errCode(end(a, match, {31, 40, 0})), "result_different") << tag;
        EXPECT_EQ(main(a)["data"]["played"], 0) << tag << ": nothing counts before the end";

        // The second report ends the match; several copies of it at once still count once.
        std::vector<std::thread> copies;
        // Six identical reports race to end the match. If the winner were credited by more than
        // one of them, played, winCount or point would come out too high in the checks below. All
        // six must get the same answer, whichever comes first.
        for (int i = 0; i < 6; ++i)
            copies.emplace_back([&] {
                expectModel(end(b, match, {20, 25, 0}), 20, 25, 30, 40, false, false, tag);
            });
        // The joins must come before the profile checks, which need all reports finished, and
        // before the vector is destroyed, since destroying a joinable std::thread terminates the
        // program. The lambdas also hold references to this iteration's locals.
        for (std::thread& t : copies)
            t.join();
        // The same report that earlier answered "leading, rival waiting" now carries the rival's
        // 20 and 25 and waiting false.
        expectModel(end(a, match, {30, 40, 0}), 30, 40, 20, 25, false, true, tag + " winner's retry");

        qe::Json wa = main(a)["data"];
        qe::Json wb = main(b)["data"];
        EXPECT_EQ(wa["played"], 1) << tag;
        EXPECT_EQ(wb["played"], 1) << tag;
        EXPECT_EQ(wa["winCount"], 1) << tag;
        EXPECT_EQ(wb["winCount"], 0) << tag;
        EXPECT_EQ(wa["point"], c.points) << tag;
        EXPECT_EQ(wb["point"], 0) << tag;
        for (const char* cup : {"bronzeWinCount", "silverWinCount", "goldWinCount", "allstarWinCount"}) {
            // All four cups are checked, so a win credited to the wrong one shows up too. The null
            // test has to come first: for type 4 cupField is nullptr, and comparing a std::string
            // with a null pointer is undefined.
            EXPECT_EQ(wa[cup], c.cupField && std::string(cup) == c.cupField ? 1 : 0) << tag << " " << cup;
            EXPECT_EQ(wb[cup], 0) << tag << " " << cup;
        }
        EXPECT_EQ(column("SELECT state FROM matches WHERE id = ?", match), server::matchState::ended) << tag;
    }
}

// The throw counts differ, 30 against 20, so the test also shows that fewer throws do not break a
// tie on score.
TEST_F(ServerResults, EqualScoresAreADrawForNobody) {
    Client a = player("draw-a");
    Client b = player("draw-b");
    long long match = openMatch(0, {idOf(a), idOf(b)});
    start(a, match);
    start(b, match);
    expectModel(end(a, match, {12, 30, 0}), 12, 30, 0, 0, true, true, "leading alone");
    expectModel(end(b, match, {12, 20, 0}), 12, 20, 12, 30, false, false, "draw, second side");
    // The first side was told it was winning when it reported alone. Its retry now gets youWin
    // false, since 12 against 12 has no winner.
    expectModel(end(a, match, {12, 30, 0}), 12, 30, 12, 20, false, false, "draw, first side");
    for (const Client& c : {a, b}) {
        qe::Json d = main(c)["data"];
        // A draw still counts as a played match for both sides, though it gives no win and no
        // points.
        EXPECT_EQ(d["played"], 1);
        EXPECT_EQ(d["winCount"], 0);
        EXPECT_EQ(d["point"], 0);
    }
}

TEST_F(ServerResults, ARivalReportedOutsideTheOperationsEndsTheMatchOnTheNextVisit) {
    Client a = player("late-bot-a");
    Client bot = player("late-bot-b");
    long long match = openMatch(1, {idOf(a), idOf(bot)});
    start(a, match);
    expectModel(end(a, match, {25, 30, 0}), 25, 30, 0, 0, true, true, "alone");
    // A bot reports its side as it joins, in the pairing's own transaction.
    db().transact(server::db::Mode::write, [&](server::db::Tx& tx) {
        long long now = server::db::nowSeconds();
        // Only match_sides changes, so the rival's report is in place while the match's own state
        // is untouched. Seat 2 is the bot because it came second in openMatch. Its 31 beats the 25
        // already reported.
        return tx.exec("UPDATE match_sides SET started_at = ?, score = 31, shots = 40, play_time = 300, "
                       "reported_at = ? WHERE match_id = ? AND seat = 2",
                       {now, now, match});
    });
    // Visit 0 finds both sides reported and ends the match. Visit 1 repeats the report on the
    // ended match: the answer must be the same and the winner must not be credited again, which
    // the counts below confirm.
    for (int visit = 0; visit < 2; ++visit)
        expectModel(end(a, match, {25, 30, 0}), 25, 30, 31, 40, false, false,
                    "visit " + std::to_string(visit));
    EXPECT_EQ(column("SELECT state FROM matches WHERE id = ?", match), server::matchState::ended);
    qe::Json winner = main(bot)["data"];
    // The bot has sent no report of its own, yet it gets the silver cup and 2 points of game type
    // 1, as the other side's visit settled the match for both.
    EXPECT_EQ(winner["silverWinCount"], 1);
    EXPECT_EQ(winner["point"], 2);
    EXPECT_EQ(main(a)["data"]["played"], 1);
}

TEST_F(ServerResults, StartAndEndRefusals) {
    Client a = player("ref-a");
    Client b = player("ref-b");
    Client outsider = player("ref-outsider");
    long long match = openMatch(0, {idOf(a), idOf(b)});
    // This second match is left without a start, so that a complete, well-formed report on it can
    // be refused for that reason alone.
    long long unstarted = openMatch(0, {idOf(a), idOf(b)});
    ASSERT_EQ(errCode(start(a, match)), "");
    std::string id = std::to_string(match);
    struct Case {
        const char* name;
        // A reference, so the clients must outlive the table. They are locals declared before it
        // in the same test.
        const Client& who;
        std::string operation;
        Fields fields;
        std::string errCode;
    };
    // A number field must be a number as a whole: "1 OR 1=1" and "1e3" are both refused, although
    // each begins with a digit. A field that is absent gives "missing" instead.
    const Case cases[] = {
        {"start: not the player's match", outsider, "wsGameStart", {{"id", id}}, "match_unknown"},
        {"start: no such match", a, "wsGameStart", {{"id", "987654"}}, "match_unknown"},
        {"start: not a number", a, "wsGameStart", {{"id", "1 OR 1=1"}}, "number"},
        {"start: no id", a, "wsGameStart", {}, "missing"},
        {"end: not the player's match",
         outsider,
         "wsGameEnd",
         {{"id", id}, {"score", "1"}, {"shootcount", "1"}, {"time", "0"}},
         "match_unknown"},
        {"end: without a start",
         a,
         "wsGameEnd",
         {{"id", std::to_string(unstarted)}, {"score", "1"}, {"shootcount", "1"}, {"time", "0"}},
         "match_not_started"},
        {"end: no time", a, "wsGameEnd", {{"id", id}, {"score", "1"}, {"shootcount", "1"}}, "missing"},
        {"end: score not a number",
         a,
         "wsGameEnd",
         {{"id", id}, {"score", "1e3"}, {"shootcount", "1"}, {"time", "0"}},
         "number"},
    };
    for (const Case& c : cases) {
        // The material is the first field's value, the id in these rows, as in start() and end().
        // A row without fields sends empty material.
        std::string material = c.fields.empty() ? "" : c.fields.front().second;
        qe::Json reply = call(port(), c.who, c.operation, material, c.fields);
        EXPECT_EQ(errCode(reply), c.errCode) << c.name << ": " << reply.dump();
        if (!c.errCode.empty()) {
            EXPECT_FALSE(reply["error"]["message"].get<std::string>().empty()) << c.name;
        }
    }
    // Nothing was stored by the refusals: the first real report is taken as the first.
    expectModel(end(a, match, {5, 6, 0}), 5, 6, 0, 0, true, true, "after the refusals");
}

TEST_F(ServerResults, ResultsNoGameCouldGiveAreRefused) {
    long long ceiling = limits().scoreCeiling(scenes);
    long long shots = limits().shotCeiling(scenes);
    // scoreCeiling gives -1 for a scene text it cannot read. Without this check, ceiling + 1 would
    // then be 0, a perfectly acceptable score, and the row for too high a score would test
    // nothing.
    ASSERT_GT(ceiling, 0);
    // Five scenes, five times the bound of one game: at 70 throws a game the match would allow
    // 350, and 351 would be refused.
    ASSERT_EQ(shots, 5 * limits().shotsPerGame);
    struct Case {
        const char* name;
        Totals totals;
        std::string errCode;
    };
    // Both bounds are inclusive. The ceiling itself and the throw bound itself are accepted, one
    // more of either is refused, and a report of all zeros counts as a real result.
    const Case cases[] = {
        {"negative score", {-1, 10, 0}, "result_negative"},
        {"negative shots", {5, -1, 0}, "result_negative"},
        {"negative time", {5, 10, -3}, "result_negative"},
        {"more throws than five games allow", {5, shots + 1, 0}, "result_shots"},
        {"above the five games' ceilings", {ceiling + 1, 10, 0}, "result_score"},
        {"at the throw bound", {5, shots, 0}, ""},
        {"at the score ceiling", {ceiling, 100, 0}, ""},
        {"nothing scored", {0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        // Every row gets its own pair and match, because a side keeps the first result accepted
        // and a later row would otherwise meet result_different.
        Client a = player(std::string("plaus-") + c.name);
        Client b = player(std::string("plaus-rival-") + c.name);
        long long match = openMatch(0, {idOf(a), idOf(b)});
        ASSERT_EQ(errCode(start(a, match)), "") << c.name;
        qe::Json reply = end(a, match, c.totals);
        EXPECT_EQ(errCode(reply), c.errCode) << c.name << ": " << reply.dump();
        // A refused result leaves the side open for a real one.
        if (!c.errCode.empty()) {
            EXPECT_EQ(errCode(end(a, match, {3, 4, 0})), "") << c.name;
        }
    }
    // The games of another match have other ceilings: the sum is the match's own.
    long long other = limits().scoreCeiling("5-6-7-8-9");
    EXPECT_NE(other, ceiling);
    long long sum = 0;
    // Indices 5 to 9 are the games named in "5-6-7-8-9", so the ceiling must be the plain sum of
    // their five table entries.
    for (int i = 5; i <= 9; ++i)
        sum += limits().ceilings[static_cast<size_t>(i)];
    EXPECT_EQ(other, sum);
}

// Stands outside the fixture because the fixture sets the minimum match time to 0 before it starts
// its server.
TEST(ServerResultsTiming, AReportSoonerThanFiveGamesIsRefused) {
    RunningServer s;
    s.config.minMatchSeconds = 2;
    ASSERT_TRUE(s.start()) << s.error;
    Client a = device("quick-a");
    Client b = device("quick-b");
    long long ia = call(s.port(), a, "wsMain", "")["data"]["id"];
    long long ib = call(s.port(), b, "wsMain", "")["data"]["id"];
    long long match = 0;
    s.server.service()->db->transact(server::db::Mode::write, [&](server::db::Tx& tx) {
        // Filled by position, so the values must follow the member order of NewMatch: game type,
        // scenes, a zero, creation time, time limit in seconds, players. It opens the same kind of
        // match as openMatch does.
        match = server::createMatch(tx, {0, scenes, 0, server::db::nowSeconds(), 3600, {ia, ib}});
        return match != 0;
    });
    std::string id = std::to_string(match);
    Fields report = {{"id", id}, {"score", "10"}, {"shootcount", "20"}, {"time", "0"}};
    ASSERT_EQ(errCode(call(s.port(), a, "wsGameStart", id, {{"id", id}})), "");
    // Sent right after the start, well inside the 2 second minimum. The refusal stores nothing, so
    // the same report can be sent again at the end.
    EXPECT_EQ(errCode(call(s.port(), a, "wsGameEnd", id, report)), "result_soon");
    // A second start does not move the start later.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(errCode(call(s.port(), a, "wsGameStart", id, {{"id", id}})), "");
    // By now about 3.1 seconds have passed since the first start but only about 1.6 since the
    // second. The 2 second minimum is met only when counted from the first.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    EXPECT_EQ(errCode(call(s.port(), a, "wsGameEnd", id, report)), "");
}

// Two matches with a 1 second limit: one where only side a reports, and one nobody starts. Player
// b sits in both, so its profile shows the outcome of a missed match and an idle one together.
TEST(ServerResultsExpiry, AnUnfinishedMatchExpiresAndTheSideThatPlayedWins) {
    RunningServer s;
    s.config.minMatchSeconds = 0;
    s.config.matchTimeLimitSeconds = 1;
    ASSERT_TRUE(s.start()) << s.error;
    int port = s.port();
    auto& db = *s.server.service()->db;
    Client a = device("exp-a");
    Client b = device("exp-b");
    Client c = device("exp-c");
    long long ia = call(port, a, "wsMain", "")["data"]["id"];
    long long ib = call(port, b, "wsMain", "")["data"]["id"];
    long long ic = call(port, c, "wsMain", "")["data"]["id"];
    long long played = 0, idle = 0;
    db.transact(server::db::Mode::write, [&](server::db::Tx& tx) {
        long long now = server::db::nowSeconds();
        // Seats follow the list order: a is seat 1 in the first match, b is seat 1 in the second.
        // Both matches share one creation time and so run out together.
        played = server::createMatch(tx, {2, scenes, 0, now, 1, {ia, ib}});
        idle = server::createMatch(tx, {2, scenes, 0, now, 1, {ib, ic}});
        return played && idle;
    });
    std::string id = std::to_string(played);
    ASSERT_EQ(errCode(call(port, a, "wsGameStart", id, {{"id", id}})), "");
    qe::Json first =
        call(port, a, "wsGameEnd", id, {{"id", id}, {"score", "9"}, {"shootcount", "9"}, {"time", "0"}});
    expectModel(first, 9, 9, 0, 0, true, true, "before the time is up");
    // Longer than the 1 second limit by more than a whole second, so rounding in times kept as
    // seconds cannot leave the match still open.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    // The side that did not play finds it over; the one that did has won it, once.
    EXPECT_EQ(errCode(call(port, b, "wsGameStart", id, {{"id", id}})), "match_over");
    // A score of 50 would beat a's 9, but it comes after the time limit and is not taken: a's
    // retry below still shows the rival with 0 points and 0 throws.
    EXPECT_EQ(errCode(call(port, b, "wsGameEnd", id,
                           {{"id", id}, {"score", "50"}, {"shootcount", "9"}, {"time", "0"}})),
              "match_over");
    // isRivalWaiting stays true after the expiry, since the rival never reported, while youWin is
    // now the final result.
    expectModel(
        call(port, a, "wsGameEnd", id, {{"id", id}, {"score", "9"}, {"shootcount", "9"}, {"time", "0"}}), 9,
        9, 0, 0, true, true, "the winner's retry after the expiry");
    // The match nobody played ends with no winner when one of its players next comes by.
    std::string idleId = std::to_string(idle);
    EXPECT_EQ(errCode(call(port, c, "wsGameStart", idleId, {{"id", idleId}})), "match_over");

    // Does the work of the fixture's column() for this plain TEST, with -1 again standing for a
    // missing row or a failed query.
    auto figure = [&](const char* sql, long long id) {
        long long v = -1;
        db.transact(server::db::Mode::read, [&](server::db::Tx& tx) {
            server::db::Rows r = tx.query(sql, {id});
            if (!r.empty()) v = r.integer(0, 0);
            return tx.ok();
        });
        return v;
    };
    EXPECT_EQ(figure("SELECT state FROM matches WHERE id = ?", played), server::matchState::expired);
    // Seat 1 is a, the only side that reported. In the idle match below, winner_seat is 0, which
    // means nobody won.
    EXPECT_EQ(figure("SELECT winner_seat FROM matches WHERE id = ?", played), 1);
    EXPECT_EQ(figure("SELECT state FROM matches WHERE id = ?", idle), server::matchState::expired);
    EXPECT_EQ(figure("SELECT winner_seat FROM matches WHERE id = ?", idle), 0);
    qe::Json wa = call(port, a, "wsMain", "")["data"];
    EXPECT_EQ(wa["goldWinCount"], 1);
    EXPECT_EQ(wa["point"], 3);
    EXPECT_EQ(wa["played"], 1);
    // An expired match counts as played only for a side that reported. So b, who missed one match
    // and sat in an idle one, and c both stay at 0.
    for (const Client& other : {b, c}) {
        qe::Json d = call(port, other, "wsMain", "")["data"];
        EXPECT_EQ(d["goldWinCount"], 0);
        EXPECT_EQ(d["point"], 0);
        EXPECT_EQ(d["played"], 0);
    }
}

// Unlike the tests above, matches are opened here by wsNewGame itself, so this covers the way from
// pairing through the reports to the profile and the game lists.
TEST(ServerResultsPaired, PairedByNewGameAndSeenInTheProfileAndMyGames) {
    RunningServer s;
    s.config.minMatchSeconds = 0;
    // Applies to the matches the pairing opens. It must be long enough for the first match's calls
    // to finish and short enough for the second to run out during the sleep.
    s.config.matchTimeLimitSeconds = 1;
    ASSERT_TRUE(s.start()) << s.error;
    int port = s.port();
    auto newGame = [&](const Client& c) {
        return call(port, c, "wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}});
    };
    // Gives the first match in the player's active list, or 0 when there is none. Callers check
    // for 0 before using the id.
    auto activeMatch = [&](const Client& c) {
        qe::Json active = call(port, c, "wsMyGames", "")["data"]["active"];
        return active.empty() ? 0LL : active[0]["id"].get<long long>();
    };
    // Starts and reports in one go. A failed start is recorded without stopping, and the wsGameEnd
    // reply goes back to the caller for expectModel.
    auto report = [&](const Client& c, long long match, const std::string& score) {
        std::string id = std::to_string(match);
        EXPECT_EQ(errCode(call(port, c, "wsGameStart", id, {{"id", id}})), "");
        return call(port, c, "wsGameEnd", id,
                    {{"id", id}, {"score", score}, {"shootcount", "30"}, {"time", "0"}});
    };
    // Played to the end within the time.
    Client a = device("paired-a");
    Client b = device("paired-b");
    ASSERT_EQ(errCode(newGame(a)), "");
    ASSERT_EQ(errCode(newGame(b)), "");
    long long match = activeMatch(b);
    ASSERT_GT(match, 0);
    // Both players must see the same id, which shows that b was put into a's match and did not get
    // one of its own.
    EXPECT_EQ(activeMatch(a), match);
    expectModel(report(a, match, "14"), 14, 30, 0, 0, true, true, "a first");
    expectModel(report(b, match, "15"), 15, 30, 14, 30, false, true, "b wins");
    qe::Json wb = call(port, b, "wsMain", "")["data"];
    EXPECT_EQ(wb["bronzeWinCount"], 1);
    EXPECT_EQ(wb["point"], 1);

    // A second match runs out of time with only one side played: the profile and My games of the
    // player who played show the win at their next visit, in that very reply.
    Client c = device("paired-c");
    ASSERT_EQ(errCode(newGame(c)), "");
    // Here c asks first and a second, so a joins c's match. Player a's earlier match has ended by
    // now, so its active list leads with the new one.
    ASSERT_EQ(errCode(newGame(a)), "");
    long long late = activeMatch(a);
    ASSERT_GT(late, 0);
    expectModel(report(a, late, "8"), 8, 30, 0, 0, true, true, "a alone");
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    qe::Json wa = call(port, a, "wsMain", "")["data"];
    // Player a lost the first match 14 to 15 and won the second by expiry: two played, one bronze
    // cup, one point.
    EXPECT_EQ(wa["bronzeWinCount"], 1);
    EXPECT_EQ(wa["point"], 1);
    EXPECT_EQ(wa["played"], 2);
    qe::Json ended = call(port, c, "wsMyGames", "")["data"];
    EXPECT_TRUE(ended["active"].empty());
    ASSERT_FALSE(ended["end"].empty());
    // The expired match is listed under "end" for c as well, although c never played and its
    // played count stays 0.
    EXPECT_EQ(ended["end"][0]["id"], late);
    EXPECT_EQ(call(port, c, "wsMain", "")["data"]["played"], 0);
}

TEST_F(ServerResults, FriendsListAddAndRemove) {
    Client me = player("friend-me", "Captain");
    std::vector<Client> others;
    std::vector<long long> ids;
    // Eleven mates for a list that holds ten; the last is kept for the overflow case. Mate i picks
    // character i + 3, so the rows checked later must show 3 to 12 in order.
    for (int i = 0; i < 11; ++i) {
        others.push_back(player("friend-" + std::to_string(i), "Mate" + std::to_string(i)));
        call(port(), others.back(), "wsNewChar", std::to_string(i + 3), {{"id", std::to_string(i + 3)}});
        ids.push_back(idOf(others.back()));
    }
    auto add = [&](const std::string& user) {
        return call(port(), me, "wsFriendAdd", user, {{"user2Id", user}});
    };
    auto remove = [&](const std::string& user) {
        return call(port(), me, "wsFriendRemove", user, {{"id", user}});
    };
    auto list = [&] { return call(port(), me, "wsFriendlist", "")["data"]; };
    // An empty list has to be an empty JSON array; a null would fail this comparison.
    EXPECT_EQ(list(), qe::Json::array());

    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(errCode(add(std::to_string(ids[static_cast<size_t>(i)]))), "") << i;
    qe::Json full = list();
    ASSERT_EQ(full.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(full[i]["userId"], ids[i]);
        EXPECT_EQ(full[i]["id"], ids[i]);
        EXPECT_EQ(full[i]["username"], "Mate" + std::to_string(i));
        EXPECT_EQ(full[i]["userChar"], static_cast<int>(i) + 3);
    }
    struct Case {
        const char* name;
        std::string operation;
        std::string user;
        std::string errCode;
    };
    // The list is already full during all these rows. Adding oneself, an unknown player or an
    // existing friend still gets its own error, so those checks win over friend_full.
    const Case cases[] = {
        {"self", "wsFriendAdd", std::to_string(idOf(me)), "friend_self"},
        {"unknown", "wsFriendAdd", "99999", "friend_unknown"},
        {"already", "wsFriendAdd", std::to_string(ids[3]), "friend_already"},
        {"eleventh", "wsFriendAdd", std::to_string(ids[10]), "friend_full"},
        {"not a number", "wsFriendAdd", "12x", "number"},
        {"remove someone not on the list", "wsFriendRemove", std::to_string(ids[10]), "friend_not"},
        {"remove oneself", "wsFriendRemove", std::to_string(idOf(me)), "friend_not"},
    };
    for (const Case& c : cases) {
        // Adding and removing carry the player's id in different fields, user2Id and id, so the
        // row picks the matching helper.
        qe::Json reply = c.operation == "wsFriendAdd" ? add(c.user) : remove(c.user);
        EXPECT_EQ(errCode(reply), c.errCode) << c.name << ": " << reply.dump();
    }
    EXPECT_EQ(list(), full) << "the refusals changed nothing";

    // A place freed by a removal takes the eleventh; the list keeps the order friends were added in.
    ASSERT_EQ(errCode(remove(std::to_string(ids[3]))), "");
    ASSERT_EQ(errCode(add(std::to_string(ids[10]))), "");
    qe::Json after = list();
    ASSERT_EQ(after.size(), 10u);
    // The newcomer goes to the end and does not take the gap left by the removed friend, who was
    // fourth on the list.
    EXPECT_EQ(after.back()["userId"], ids[10]);
    for (const qe::Json& row : after)
        EXPECT_NE(row["userId"], ids[3]);
    // Friends are the adder's own list.
    EXPECT_EQ(call(port(), others[0], "wsFriendlist", "")["data"], qe::Json::array());
}

// The searcher and its friend both have names that contain "alph", so they would turn up in the
// first rows if they were not left out. "xa_by" and "xacby" differ only where an underscore
// wildcard would match both.
TEST_F(ServerResults, FriendSearchRules) {
    Client me = player("search-me", "Alpha Seeker");
    for (const char* name :
         {"Alpha_One", "ALPHA-x", "alphabet", "Betaalpha", "Gamma", "xa_by", "xacby", "İlkaya"})
        player(std::string("search-") + name, name);
    Client friendOfMine = player("search-friend", "AlphaFriend");
    ASSERT_EQ(errCode(call(port(), me, "wsFriendAdd", std::to_string(idOf(friendOfMine)),
                           {{"user2Id", std::to_string(idOf(friendOfMine))}})),
              "");
    auto search = [&](const std::string& text) {
        return call(port(), me, "wsFriendSearch", text, {{"username", text}});
    };
    // Collects names into a set, so the checks do not depend on the order of the rows.
    auto names = [&](const std::string& text) {
        std::set<std::string> out;
        qe::Json reply = search(text);
        for (const qe::Json& row : reply["data"])
            out.insert(row["username"].get<std::string>());
        return out;
    };
    struct Case {
        const char* text;
        std::set<std::string> found;
    };
    const Case cases[] = {
        // Any case, anywhere in the name; not the player, not a friend.
        {"alph", {"Alpha_One", "ALPHA-x", "alphabet", "Betaalpha"}},
        {"ALPHA", {"Alpha_One", "ALPHA-x", "alphabet", "Betaalpha"}},
        {"  pha_  ", {"Alpha_One"}},
        // '_' and '%' are letters of the text, not wildcards.
        {"xa_b", {"xa_by"}},
        {"%%%%", {}},
        {"____", {}},
        {"ilka", {"İlkaya"}},
        {"nobody here", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.text), c.found) << c.text;
    // Four characters are the least, counted after trimming: "  alp  " is seven characters long
    // but is refused like "alp".
    for (const char* tooShort : {"alp", "  alp  ", ""})
        EXPECT_EQ(errCode(search(tooShort)), "search_short") << "'" << tooShort << "'";
    qe::Json row = search("gamma")["data"][0];
    EXPECT_EQ(row["username"], "Gamma");
    EXPECT_EQ(row["id"], row["userId"]);
    EXPECT_TRUE(row["userChar"].is_number_integer());
}

TEST_F(ServerResults, FriendSearchGivesAtMostTwentyRows) {
    Client me = player("crowd-me");
    // Gives the names Crowd100 to Crowd124, all of which match "crowd", so 25 candidates must be
    // cut to 20 rows.
    for (int i = 0; i < 25; ++i)
        player("crowd-" + std::to_string(i), "Crowd" + std::to_string(100 + i));
    qe::Json found = call(port(), me, "wsFriendSearch", "crowd", {{"username", "crowd"}});
    ASSERT_EQ(errCode(found), "");
    EXPECT_EQ(found["data"].size(), 20u);
}

TEST_F(ServerResults, LeaderboardsRankByFigureThenWhoReachedItFirst) {
    struct Seed {
        const char* name;
        long long bronze, bronzeAt, point, pointAt;
        bool bot;
    };
    // Ids rise in this order, so "Early" is older than "Late".
    const Seed seeds[] = {
        {"Early", 3, 500, 7, 900, false}, {"Late", 3, 500, 7, 900, false}, {"First", 3, 100, 2, 50, false},
        {"Top", 5, 900, 1, 10, false},    {"Zero", 0, 0, 0, 0, false},     {"Robot", 9, 1, 99, 1, true},
    };
    for (const Seed& seed : seeds) {
        Client c = player(std::string("board-") + seed.name, std::string("Board") + seed.name);
        long long id = idOf(c);
        // Figures this old cannot be reached through the operations: set them as a match would.
        db().transact(server::db::Mode::write, [&](server::db::Tx& tx) {
            return tx.exec(
                "UPDATE players SET bronze_wins = ?, bronze_at = ?, point = ?, point_at = ?, is_bot = ? "
                "WHERE id = ?",
                {seed.bronze, seed.bronzeAt, seed.point, seed.pointAt, seed.bot ? 1LL : 0LL, id});
        });
    }
    Client viewer = player("board-viewer");
    auto board = [&](const std::string& type) {
        return call(port(), viewer, "wsLeaderboard", "", {{"leaderboardType", type}});
    };
    // Turns the rows into texts such as "BoardTop:5", so one comparison covers names, scores and
    // order.
    auto order = [&](const qe::Json& reply) {
        std::vector<std::string> out;
        for (const qe::Json& row : reply["data"])
            out.push_back(row["username"].get<std::string>() + ":" +
                          std::to_string(row["score"].get<long long>()));
        return out;
    };
    EXPECT_EQ(order(board("0")),
              (std::vector<std::string>{"BoardTop:5", "BoardFirst:3", "BoardEarly:3", "BoardLate:3"}));
    EXPECT_EQ(order(board("4")),
              (std::vector<std::string>{"BoardEarly:7", "BoardLate:7", "BoardFirst:2", "BoardTop:1"}));
    // Nobody has a gold win, so the board is empty. Players with a figure of 0 are not listed.
    EXPECT_EQ(order(board("2")), std::vector<std::string>{});
    qe::Json rows = board("0")["data"];
    for (size_t i = 0; i < rows.size(); ++i) {
        // Ranks run on without sharing a place: Early and Late both have 3 wins but get ranks 3
        // and 4.
        EXPECT_EQ(rows[i]["rank"], static_cast<int>(i) + 1);
        EXPECT_TRUE(rows[i]["userChar"].is_number_integer());
    }
    struct Refusal {
        Fields fields;
        std::string errCode;
    };
    // Types run from 0 to 4. A number outside that range gets leaderboard_type, while text that is
    // no number is refused earlier as "number".
    const Refusal refusals[] = {
        {{{"leaderboardType", "5"}}, "leaderboard_type"},
        {{{"leaderboardType", "-1"}}, "leaderboard_type"},
        {{{"leaderboardType", "gold"}}, "number"},
        {{}, "missing"},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(errCode(call(port(), viewer, "wsLeaderboard", "", r.fields)), r.errCode) << r.errCode;
}

TEST_F(ServerResults, LeaderboardHoldsTheTopHundredAndAPlayedMatch) {
    db().transact(server::db::Mode::write, [&](server::db::Tx& tx) {
        // Player i gets i silver wins, all distinct. The top hundred of 105 therefore run from 105
        // down to 6, and the players with 1 to 5 wins drop off.
        for (long long i = 1; i <= 105; ++i) {
            std::string name = "Many" + std::to_string(i);
            tx.exec("INSERT INTO players (uuid, username, name_key, created_at, silver_wins, silver_at) "
                    "VALUES (?, ?, ?, 0, ?, 0)",
                    {"many-" + std::to_string(i), name, "many" + std::to_string(i), i});
        }
        return tx.ok();
    });
    Client viewer = player("hundred-viewer");
    qe::Json silver = call(port(), viewer, "wsLeaderboard", "", {{"leaderboardType", "1"}})["data"];
    ASSERT_EQ(silver.size(), 100u);
    EXPECT_EQ(silver[0]["score"], 105);
    EXPECT_EQ(silver[99]["score"], 6);

    // A match played to its end puts its winner on the allstar and points boards.
    Client a = player("allstar-a", "StarWinner");
    Client b = player("allstar-b");
    // Game type 3 gives an allstar cup and 10 points, so one match should put its winner on both
    // boards, with 1 on type 3 and 10 on type 4.
    long long match = openMatch(3, {idOf(a), idOf(b)});
    start(a, match);
    start(b, match);
    end(a, match, {40, 50, 0});
    ASSERT_EQ(errCode(end(b, match, {10, 50, 0})), "");
    for (const char* type : {"3", "4"}) {
        qe::Json rows = call(port(), viewer, "wsLeaderboard", "", {{"leaderboardType", type}})["data"];
        // Just one row: the 105 inserted players were given silver wins only, and the loser has
        // neither points nor a cup.
        ASSERT_EQ(rows.size(), 1u) << type;
        EXPECT_EQ(rows[0]["username"], "StarWinner") << type;
        EXPECT_EQ(rows[0]["score"], std::string(type) == "3" ? 1 : 10) << type;
    }
}

TEST(ServerGameLimits, CeilingsCoverTheWholeCatalogue) {
    server::GameLimits limits;
    std::string error;
    std::string path = std::string(QUINDLE_SOURCE_CONTENT) + "/game_ceilings.json";
    ASSERT_TRUE(limits.load(path, error)) << error;
    // Must hold before the loop, which uses the catalogue's index to reach into the ceilings.
    ASSERT_EQ(limits.ceilings.size(), gameCatalogue.size());
    // Two seconds a throw over the 122 s of a game's clock, plus its first throw.
    EXPECT_GE(limits.shotsPerGame, 62);
    std::ifstream in(path);
    // The last argument turns exceptions off, so a parse failure would give a discarded value.
    // load() has already accepted the same file above.
    qe::Json json = qe::Json::parse(in, nullptr, false);
    for (const CatalogueEntry& e : gameCatalogue) {
        // Rows are found by position, and the scene and base target must agree with the catalogue,
        // so a reordered or outdated table is caught here.
        const qe::Json& row = json["games"][static_cast<size_t>(e.index)];
        EXPECT_EQ(row["scene"], e.scene) << e.index;
        EXPECT_EQ(row["baseTarget"], e.baseTarget) << e.index;
        long long ceiling = limits.ceilings[static_cast<size_t>(e.index)];
        // The ceiling must leave room for real play: at least three times the base target and,
        // below, twice the table's bot score.
        EXPECT_GE(ceiling, 3LL * e.baseTarget) << e.index;
        EXPECT_GE(ceiling, 2LL * row["bot"].get<long long>()) << e.index << ": the bot's score with margin";
    }
    // Any number of scenes may be joined, not just five. 89 is the last index, so "0-90" in the
    // list below is out of range.
    EXPECT_EQ(limits.scoreCeiling("0-89"), limits.ceilings[0] + limits.ceilings[89]);
    // One bad piece spoils the whole text: "0-" and "0-90" begin with a valid game but give -1,
    // not the ceiling of game 0.
    for (const char* bad : {"", "0-", "0-90", "-1", "a-b", "0--1"})
        EXPECT_EQ(limits.scoreCeiling(bad), -1) << bad;
}

TEST(ServerGameLimits, ABrokenTableIsRefused) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* text; // nullptr: no file
    };
    // An index must equal its row's position, so a first row with index 1 is refused. A ceiling
    // must be a JSON number above zero; "5" in quotes does not count.
    const Case cases[] = {
        {"no file", nullptr},
        {"not JSON", "{"},
        {"no games", R"({"shotsPerGame": 70})"},
        {"no throw bound", R"({"games": [{"index": 0, "ceiling": 5}]})"},
        {"rows out of order", R"({"shotsPerGame": 70, "games": [{"index": 1, "ceiling": 5}]})"},
        {"zero ceiling", R"({"shotsPerGame": 70, "games": [{"index": 0, "ceiling": 0}]})"},
        {"text ceiling", R"({"shotsPerGame": 70, "games": [{"index": 0, "ceiling": "5"}]})"},
    };
    for (const Case& c : cases) {
        std::string path = dir.path + "/ceilings.json";
        // Clears the file of the previous row, so that a row without text really means no file.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(path);
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before load() opens the path.
        if (c.text) std::ofstream(path) << c.text;
        // New for every row, as is the error text, so a message left by an earlier row cannot
        // satisfy the check that this one gave a reason.
        server::GameLimits limits;
        std::string error;
        EXPECT_FALSE(limits.load(path, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
