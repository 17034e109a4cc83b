// Matches through the real service: random pairing by cup, invitations, My games, bot opponents and
// notifications. Results are another operation's; where a test needs a reported or ended match it
// writes that state into the database itself.
#include "ServerClient.h"

#include "platform/file/TextFile.h"
#include "run/GameCatalogue.h"
#include "server/Dictionary.h"
#include "server/Service.h"
#include "server/Text.h"
#include "server/store/Bots.h"
#include "server/store/Matches.h"
#include "server/store/MyGames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

using namespace servertest;
using server::db::Mode;
using server::db::Outcome;
using server::db::Rows;
using server::db::Tx;
using server::db::Value;

namespace {

// Building a Client sends nothing. Tests that need the player's row or id before going on call
// idOf first.
Client device(const std::string& uuid, const std::string& lang = "English") {
    Client c;
    c.uuid = uuid;
    c.lang = lang;
    return c;
}

std::string contentDir() {
    return QUINDLE_SOURCE_CONTENT;
}

// The dictionary is a function-local static, so the lambda loads it once, at the first call, and
// the later calls share it. A failed load is reported by EXPECT in whichever test made that first
// call.
std::string text(server::Language l, const std::string& key) {
    static server::Dictionary d = [] {
        server::Dictionary dict;
        std::string error;
        EXPECT_TRUE(dict.load(contentDir() + "/server/i18n", error)) << error;
        return dict;
    }();
    return d.text(l, key);
}

// Fills in one placeholder the way the expected reply should read. Only the first occurrence of
// the mark is replaced, and a message without the mark comes back unchanged.
std::string with(std::string message, const std::string& mark, const std::string& value) {
    size_t at = message.find(mark);
    if (at != std::string::npos) message.replace(at, mark.size(), value);
    return message;
}

// Runs each test against a server of its own, started in SetUp. The helpers either send signed
// requests as a given Client or go straight to the service's database, so a test can write a
// state, ask for it over HTTP and check the rows it left. Requests and direct writes meet in that
// one database, which exists only once the server has started.
class ServerMatches : public ::testing::Test {
protected:
    void SetUp() override {
        // An easily recognised value: the notification test expects it back as repeatTime 7.0.
        s.config.notificationRepeatSeconds = 7;
        s.config.seed = 12345;
        // Comes after the shared settings and before start, so a derived fixture can override them
        // and the server still starts with its values.
        configure(s.config);
        // A fatal failure here keeps the test body from running, so no test goes on to use a
        // service that did not start.
        ASSERT_TRUE(s.start()) << s.error;
    }
    virtual void configure(server::ServerConfig&) {}

    int port() const { return s.port(); }
    // This is the very database object the running service uses, so rows written here are what the
    // next request finds.
    server::db::Database& db() { return *s.server.service()->db; }

    qe::Json main(const Client& c) { return call(port(), c, "wsMain", ""); }
    // Costs a wsMain request each time. Gives 0 when the reply's data has no id, which is why the
    // burst test checks for a value above 0.
    long long idOf(const Client& c) { return main(c)["data"].value("id", 0LL); }
    // The argument after the operation's name is the text the request is signed over, here the
    // type. It is passed apart from the form fields and has to follow each operation's own rule.
    qe::Json newGame(const Client& c, const std::string& type, const std::string& point = "0") {
        return call(port(), c, "wsNewGame", type, {{"gameType", type}, {"point", point}});
    }
    qe::Json invite(const Client& c, const std::string& name) {
        return call(port(), c, "wsGameInvite", name, {{"username", name}});
    }
    // Only user2Id varies between the cases; the name and avatar fields are fixed fillers that
    // complete the form.
    qe::Json friendInvite(const Client& c, const std::string& id) {
        return call(port(), c, "wsFriendInvate", id,
                    {{"user2Id", id}, {"username", "x"}, {"userChar2", "0"}});
    }
    qe::Json answer(const Client& c, const std::string& id, const std::string& a) {
        return call(port(), c, "wsGameInviteAnswer", id, {{"id", id}, {"answer", a}});
    }
    qe::Json myGames(const Client& c) { return call(port(), c, "wsMyGames", "")["data"]; }
    // The signed text is the user id with the marker straight after it, so id 12 and marker 0 give
    // "120". The user id is free, so a test can sign as one player and ask for another's
    // notifications.
    qe::Json notify(const Client& c, const std::string& userId, const std::string& after = "0") {
        return call(port(), c, "wsNotification", userId + after, {{"userId", userId}, {"id", after}});
    }
    // Sends two requests: a wsMain to learn the player's id, then the poll. It returns only the
    // data part, so tests of refusals use notify instead.
    qe::Json notifyOwn(const Client& c, const std::string& after = "0") {
        return notify(c, std::to_string(idOf(c)), after)["data"];
    }
    // The ASSERT ends only this helper, not the test that called it. The failure is still
    // recorded.
    void rename(const Client& c, const std::string& name) {
        ASSERT_EQ(errCode(call(port(), c, "wsSettings", name, {{"nusername", name}})), "");
    }

    Rows query(const char* sql, std::initializer_list<Value> params = {}) {
        Rows rows;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a
        // failure the caller gets whatever rows were filled in, possibly none.
        EXPECT_EQ(db().transact(Mode::read,
                                [&](Tx& tx) {
                                    rows = tx.query(sql, params);
                                    return tx.ok();
                                }),
                  Outcome::committed);
        return rows;
    }
    void exec(const char* sql, std::initializer_list<Value> params) {
        EXPECT_EQ(db().transact(Mode::write, [&](Tx& tx) { return tx.exec(sql, params); }),
                  Outcome::committed);
    }
    // Reads the first column of the first row, so it also serves to fetch a single value such as a
    // match id. With no row it gives -1, which no expected count can equal.
    long long count(const char* sql, std::initializer_list<Value> params = {}) {
        Rows r = query(sql, params);
        return r.empty() ? -1 : r.integer(0, 0);
    }
    // A match written straight into the database, as the operations that end matches would leave it.
    long long seedMatch(int gameType, std::vector<long long> players, long long eventId = 0) {
        // Stays 0 when createMatch makes no match; the lambda then returns false to the
        // transaction.
        long long id = 0;
        db().transact(Mode::write, [&](Tx& tx) {
            server::NewMatch m;
            m.gameType = gameType;
            m.scenes = "0-1-2-3-4";
            m.eventId = eventId;
            m.now = server::db::nowSeconds();
            // An hour, so a seeded match does not run out during a test. A test that wants an
            // expired match moves expires_at itself.
            m.timeLimitSeconds = 3600;
            // The order of the list sets the seats, counted from 1: {idA, idB} puts a in seat 1
            // and b in seat 2.
            m.players = std::move(players);
            id = server::createMatch(tx, m);
            return id != 0;
        });
        return id;
    }
    // Fills in one side's result and leaves the match's own state and winner alone; a test that
    // wants an ended match updates those separately. Shots are derived as score + 10, so a score
    // of 12 is stored with 22 shots and shots never fall below the score.
    void report(long long matchId, long long seat, long long score) {
        exec("UPDATE match_sides SET score = ?, shots = ?, reported_at = ? WHERE match_id = ? AND seat = ?",
             {score, score + 10, server::db::nowSeconds(), matchId, seat});
    }

    RunningServer s;
};

// Splits a scene list at its dashes. For "23-14" the first round takes positions 0 to 2 and gives
// 23, the second takes 3 to 5 and gives 14, then start becomes 6, past the size of 5, and the loop
// ends. Each piece must be a number: std::stoi throws on an empty one, so an empty string throws
// too.
std::vector<int> gamesOf(const std::string& scene) {
    std::vector<int> games;
    size_t start = 0;
    while (start <= scene.size()) {
        size_t end = scene.find('-', start);
        // The last number has no dash after it, so the end of the text closes it.
        if (end == std::string::npos) end = scene.size();
        games.push_back(std::stoi(scene.substr(start, end - start)));
        start = end + 1;
    }
    return games;
}

} // namespace

TEST_F(ServerMatches, NewGameRefusals) {
    Client c = device("refused");
    struct Case {
        const char* name;
        Fields fields;
        // The signed text is kept apart from the fields, so a case can leave a field out or spoil
        // it and still be refused for that field, not for its key.
        std::string material;
        const char* code;
    };
    const Case cases[] = {
        {"friendly is by invitation", {{"gameType", "4"}, {"point", "0"}}, "4", "game_type"},
        {"past the cups", {{"gameType", "5"}, {"point", "0"}}, "5", "game_type"},
        {"an event's type", {{"gameType", "14"}, {"point", "0"}}, "14", "game_type"},
        {"negative", {{"gameType", "-1"}, {"point", "0"}}, "-1", "game_type"},
        {"not a number", {{"gameType", "one"}, {"point", "0"}}, "one", "number"},
        {"no type", {{"point", "0"}}, "", "missing"},
        {"no point", {{"gameType", "0"}}, "0", "missing"},
        {"point not a number", {{"gameType", "0"}, {"point", "1.5"}}, "0", "number"},
        {"silver with no points", {{"gameType", "1"}, {"point", "0"}}, "1", "cup_locked"},
        // The service's own figure decides, not what the game claims.
        {"allstar claimed", {{"gameType", "3"}, {"point", "5000"}}, "3", "cup_locked"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(errCode(call(port(), c, "wsNewGame", k.material, k.fields)), k.code) << k.name;
    EXPECT_EQ(count("SELECT COUNT(*) FROM matches"), 0) << "a refused request opens nothing";
    // The message names the points the cup needs, here 30 for type 2, filled into the dictionary's
    // {points} mark.
    qe::Json locked = newGame(c, "2");
    EXPECT_EQ(locked["error"].value("message", ""),
              with(text(server::Language::english, "cup_locked"), "{points}", "30"));
}

TEST_F(ServerMatches, TwoPlayersArePaired) {
    Client a = device("pair-a"), b = device("pair-b");
    rename(a, "Ayla");
    // The two avatars differ, so the rows below show that each player is given the other's avatar
    // and not their own.
    ASSERT_EQ(errCode(call(port(), a, "wsNewChar", "17", {{"id", "17"}})), "");
    ASSERT_EQ(errCode(call(port(), b, "wsNewChar", "23", {{"id", "23"}})), "");
    // b is never renamed, so a should see the default name, "Player" followed by this id.
    long long idB = idOf(b);

    // A result of 0 means the match waits for an opponent; 1 means the request joined one that was
    // already waiting.
    qe::Json opened = newGame(a, "0");
    ASSERT_EQ(errCode(opened), "");
    EXPECT_EQ(opened["data"]["result"], 0) << "nothing to play yet";
    EXPECT_EQ(opened["data"]["message"], text(server::Language::english, "newgame_waiting"));
    qe::Json again = newGame(a, "0");
    EXPECT_EQ(again["data"]["result"], 0);
    EXPECT_EQ(again["data"]["message"], text(server::Language::english, "newgame_still_waiting"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM matches"), 1) << "asking again opens no second match";
    EXPECT_TRUE(myGames(a)["active"].empty()) << "a match waiting for an opponent is not to be played yet";
    EXPECT_FALSE(notifyOwn(a)["show"].get<bool>());

    // Same type as a's waiting match, so this request takes its second seat instead of opening
    // another match.
    qe::Json joined = newGame(b, "0");
    ASSERT_EQ(errCode(joined), "");
    EXPECT_EQ(joined["data"]["result"], 1);
    EXPECT_EQ(joined["data"]["message"],
              with(text(server::Language::english, "newgame_paired"), "{name}", "Ayla"));

    qe::Json listA = myGames(a), listB = myGames(b);
    ASSERT_EQ(listA["active"].size(), 1u);
    ASSERT_EQ(listB["active"].size(), 1u);
    const qe::Json& rowA = listA["active"][0];
    const qe::Json& rowB = listB["active"][0];
    EXPECT_EQ(rowA["id"], rowB["id"]);
    EXPECT_EQ(rowA["gameType"], 0);
    EXPECT_EQ(rowA["gameTitle"], "Player" + std::to_string(idB));
    EXPECT_EQ(rowA["userChar"], 23);
    EXPECT_EQ(rowB["gameTitle"], "Ayla");
    EXPECT_EQ(rowB["userChar"], 17);
    // Both sides must get the same scene list, or their scores could not be compared.
    EXPECT_EQ(rowA["gameScene"], rowB["gameScene"]);
    std::vector<int> games = gamesOf(rowA["gameScene"].get<std::string>());
    EXPECT_EQ(games.size(), 5u);
    // The set drops repeats, so five entries here together with five in the vector mean that no
    // game came twice.
    EXPECT_EQ(std::set<int>(games.begin(), games.end()).size(), 5u) << "five distinct games";
    for (int g : games)
        EXPECT_TRUE(g >= 0 && g < gameCount) << g;
    EXPECT_EQ(count("SELECT COUNT(*) FROM match_sides WHERE match_id = ?", {rowA["id"].get<long long>()}), 2);
    EXPECT_EQ(main(a)["data"]["myGamesCount"], 1);
    EXPECT_EQ(main(b)["data"]["myGamesCount"], 1);
    EXPECT_TRUE(listA["end"].empty());
    EXPECT_TRUE(listA["invite"].empty());
}

TEST_F(ServerMatches, CupsPairWithinThemselvesAndNeedPoints) {
    Client bronze = device("cup-bronze"), silver1 = device("cup-silver-1"), silver2 = device("cup-silver-2");
    Client rich = device("cup-rich");
    // These requests come first because the UPDATE statements below change only rows that exist.
    long long s1 = idOf(silver1), s2 = idOf(silver2), r = idOf(rich);
    idOf(bronze);
    // Points come from won matches; give them directly.
    exec("UPDATE players SET point = ? WHERE id = ? OR id = ?", {10LL, s1, s2});
    // 100 points are enough for type 3, while the 10 points given to the silver players open type
    // 1 but not type 2.
    exec("UPDATE players SET point = ? WHERE id = ?", {100LL, r});

    struct Case {
        const Client* who;
        const char* type;
        const char* code;
        int result;
    };
    // The order matters, as each case meets the matches the earlier ones left waiting. The last
    // two join what the first two opened.
    const Case cases[] = {
        {&bronze, "0", "", 0},            // opens bronze
        {&silver1, "1", "", 0},           // opens silver: the bronze match is another cup
        {&silver1, "2", "cup_locked", 0}, // 10 points are not 30
        {&rich, "3", "", 0},              // opens allstar
        {&silver2, "1", "", 1},           // joins the silver match
        {&rich, "0", "", 1},              // joins the bronze match
    };
    for (const Case& k : cases) {
        qe::Json e = newGame(*k.who, k.type, "0");
        EXPECT_EQ(errCode(e), k.code) << k.who->uuid << " " << k.type;
        // k.code is "" when success is expected, so its first character is the terminator and this
        // reads the result only then. A refusal is judged by its code alone.
        if (!*k.code) {
            EXPECT_EQ(e["data"]["result"], k.result) << k.who->uuid << " " << k.type;
        }
    }
    // Seat order shows who opened and who joined: silver1 should hold seat 1 and silver2 seat 2.
    Rows silverSides = query("SELECT s.player_id FROM match_sides s JOIN matches m ON m.id = s.match_id "
                             "WHERE m.game_type = 1 ORDER BY s.seat");
    ASSERT_EQ(silverSides.size(), 2u);
    EXPECT_EQ(silverSides.integer(0, 0), s1);
    EXPECT_EQ(silverSides.integer(1, 0), s2);
    // The rich player's type 3 match still waits in state 0, although the same player has since
    // joined a bronze match. Waiting in one cup does not keep a player out of another.
    EXPECT_EQ(count("SELECT COUNT(*) FROM matches WHERE game_type = 3 AND state = 0"), 1);
}

TEST_F(ServerMatches, OldestWaitingFirstAndNoRematchAtOnce) {
    Client a = device("old-a"), b = device("old-b"), c = device("old-c"), d = device("old-d");
    // Registers the players before any match is opened and keeps the ids for comparing with the
    // rows at the end.
    long long idA = idOf(a), idB = idOf(b), idC = idOf(c);
    idOf(d);
    ASSERT_EQ(newGame(a, "0")["data"]["result"], 0);
    ASSERT_EQ(newGame(b, "0")["data"]["result"], 1); // a and b play
    // Allowed because a's first match already has its opponent. With that match still waiting, the
    // request would have opened nothing new.
    ASSERT_EQ(newGame(a, "0")["data"]["result"], 0); // a waits again
    // b has just played a: b opens a match of its own instead.
    EXPECT_EQ(newGame(b, "0")["data"]["result"], 0);
    // c joins the oldest waiting match, a's; d the next one, b's.
    EXPECT_EQ(newGame(c, "0")["data"]["result"], 1);
    // a's second match was filled by c just before, so the only one left waiting is b's.
    EXPECT_EQ(newGame(d, "0")["data"]["result"], 1);
    // Joins the table of sides to itself to get one row per match, the opener beside the joiner. A
    // match without a second seat drops out of the join, so three rows also mean that none is left
    // waiting.
    Rows pairs = query("SELECT s1.player_id, s2.player_id FROM match_sides s1 JOIN match_sides s2 ON "
                       "s2.match_id = s1.match_id AND s2.seat = 2 WHERE s1.seat = 1 ORDER BY s1.match_id");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs.integer(0, 0), idA);
    EXPECT_EQ(pairs.integer(0, 1), idB);
    EXPECT_EQ(pairs.integer(1, 0), idA);
    EXPECT_EQ(pairs.integer(1, 1), idC);
    EXPECT_EQ(pairs.integer(2, 0), idB);
}

TEST_F(ServerMatches, TwoHundredAtOnceMakeOneHundredMatches) {
    constexpr int players = 200;
    // Every player is registered before the threads start, so the requests that race are the
    // pairing ones alone.
    for (int i = 0; i < players; ++i)
        ASSERT_GT(idOf(device("burst-" + std::to_string(i))), 0);
    std::vector<std::thread> threads;
    // -1 marks a request that failed or was refused. It counts neither as opened nor as joined, so
    // a single failure upsets the totals below.
    std::vector<int> results(players, -1);
    // Each thread holds its own copy of i and writes only that element of results, so the vector
    // needs no lock.
    for (int i = 0; i < players; ++i)
        threads.emplace_back([&, i] {
            Client c = device("burst-" + std::to_string(i));
            // Each on its own connection, waiting as long as the slowest build needs.
            Connection connection(port(), 120);
            Response r =
                connection.request("POST", "/webservice11.asmx/wsNewGame",
                                   encodeForm(c.form("wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}})));
            qe::Json e = r.json();
            if (r.status == 200 && errCode(e).empty())
                results[static_cast<size_t>(i)] = e["data"]["result"].get<int>();
        });
    // All threads must be finished before results is read, and a std::thread destroyed while still
    // joinable would end the program.
    for (auto& t : threads)
        t.join();
    // Each pair is one request that opened a match and one that joined it, so 200 requests should
    // split into 100 of each.
    EXPECT_EQ(std::count(results.begin(), results.end(), 1), players / 2);
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), players / 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM matches"), players / 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM matches WHERE state = 1"), players / 2);
    // Counts the matches with exactly two sides. The plain total of sides would not show one match
    // with three and another with one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT match_id FROM match_sides GROUP BY match_id "
                    "HAVING COUNT(*) = 2) paired"),
              players / 2);
    // 200 distinct players among 200 rows leaves exactly one row for each player.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT player_id) FROM match_sides"), players);
    EXPECT_EQ(count("SELECT COUNT(*) FROM match_sides"), players) << "nobody is in two matches";
}

TEST_F(ServerMatches, InvitationsByNameAndTheirRefusals) {
    Client a = device("inv-a"), b = device("inv-b"), c = device("inv-c");
    rename(a, "Alice_1");
    rename(b, "Bob-2");
    rename(c, "İlkay");
    ASSERT_EQ(errCode(call(port(), a, "wsNewChar", "31", {{"id", "31"}})), "");
    struct Case {
        const Client* from;
        const char* name;
        const char* code;
    };
    // The cases build on each other: the second and third are refused only because the first has
    // left an invitation from a to b open.
    const Case cases[] = {
        {&a, "bOB-2", ""}, // case does not matter
        {&a, " Bob-2 ", "invite_twice"},
        {&b, "ALICE_1", "invite_pending"}, // answer the one you have
        {&a, "alice_1", "invite_self"},
        {&a, "Nobody_Here", "invite_unknown"},
        {&a, "", "invite_unknown"},
        {&a, "x'; DROP TABLE invites; --", "invite_unknown"},
        {&c, "bob-2", ""},
        {&a, "ILKAY", ""}, // Turkish dotted capital I folds like the stored name
    };
    for (const Case& k : cases)
        EXPECT_EQ(errCode(invite(*k.from, k.name)), k.code) << k.from->uuid << " -> " << k.name;
    // Here the username field is absent, which is a different refusal from the empty name in the
    // cases above.
    EXPECT_EQ(errCode(call(port(), a, "wsGameInvite", "")), "missing");
    // The three cases without a code: a to b, c to b and a to c.
    EXPECT_EQ(count("SELECT COUNT(*) FROM invites"), 3);

    qe::Json listB = myGames(b);
    ASSERT_EQ(listB["invite"].size(), 2u);
    EXPECT_EQ(listB["invite"][0]["gameTitle"], "İlkay") << "newest first";
    EXPECT_EQ(listB["invite"][1]["gameTitle"], "Alice_1");
    EXPECT_EQ(listB["invite"][1]["userChar"], 31);
    EXPECT_EQ(listB["invite"][1]["gameType"], 4);
    // Open invitations count as well: b has two of them and no match.
    EXPECT_EQ(main(b)["data"]["myGamesCount"], 2);
}

TEST_F(ServerMatches, InvitationAcceptedAndRejected) {
    Client a = device("ans-a"), b = device("ans-b"), c = device("ans-c");
    rename(a, "Asker");
    rename(b, "Answerer");
    rename(c, "Other");
    ASSERT_EQ(errCode(invite(a, "Answerer")), "");
    ASSERT_EQ(errCode(invite(c, "Answerer")), "");
    // The list is newest first, so entry 0 is c's invitation and entry 1 is a's.
    qe::Json invites = myGames(b)["invite"];
    ASSERT_EQ(invites.size(), 2u);
    std::string fromC = std::to_string(invites[0]["id"].get<long long>());
    std::string fromA = std::to_string(invites[1]["id"].get<long long>());

    struct Case {
        const Client* who;
        std::string id;
        const char* answer;
        const char* code;
    };
    // Covers the sender, a third player, answers other than a capital A or R, an unknown id and
    // one that is not a number. Both invitations stay open, so the real answers below still have
    // something to work on.
    const Case refusals[] = {
        {&a, fromA, "A", "invite_gone"}, // only the invited player answers
        {&c, fromA, "R", "invite_gone"},    {&b, fromA, "Y", "answer"}, {&b, fromA, "a", "answer"},
        {&b, "999999", "A", "invite_gone"}, {&b, "x", "A", "number"},
    };
    for (const Case& k : refusals)
        EXPECT_EQ(errCode(answer(*k.who, k.id, k.answer)), k.code) << k.who->uuid << " " << k.id << k.answer;
    EXPECT_EQ(count("SELECT COUNT(*) FROM invites"), 2) << "refused answers change nothing";
    EXPECT_EQ(count("SELECT COUNT(*) FROM matches"), 0);

    qe::Json accepted = answer(b, fromA, "A");
    ASSERT_EQ(errCode(accepted), "");
    EXPECT_EQ(accepted["data"]["message"], text(server::Language::english, "invite_accepted"));
    // Rejecting succeeds as well, but must leave no match behind; the counts below check that.
    qe::Json rejected = answer(b, fromC, "R");
    ASSERT_EQ(errCode(rejected), "");
    EXPECT_EQ(errCode(answer(b, fromC, "A")), "invite_gone") << "answered once";

    // Accepting and rejecting both remove the invitation.
    EXPECT_EQ(count("SELECT COUNT(*) FROM invites"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM matches"), 1) << "only the accepted invitation opens a match";
    qe::Json listA = myGames(a), listB = myGames(b);
    ASSERT_EQ(listA["active"].size(), 1u);
    ASSERT_EQ(listB["active"].size(), 1u);
    // An accepted invitation opens a friendly match, type 4, the type wsNewGame refuses.
    EXPECT_EQ(listA["active"][0]["gameType"], 4);
    EXPECT_EQ(listA["active"][0]["gameTitle"], "Answerer");
    EXPECT_EQ(listB["active"][0]["gameTitle"], "Asker");
    EXPECT_TRUE(listB["invite"].empty());
    EXPECT_TRUE(myGames(c)["active"].empty());
    EXPECT_FALSE(notifyOwn(b)["show"].get<bool>()) << "the one who accepted knows already";
    EXPECT_FALSE(notifyOwn(c)["show"].get<bool>());
}

TEST_F(ServerMatches, FriendInvitationsNeedAFriend) {
    Client a = device("fr-a"), b = device("fr-b"), c = device("fr-c");
    long long idA = idOf(a), idB = idOf(b), idC = idOf(c);
    // Friend lists are kept by their own operations; this test only needs one row.
    exec("INSERT INTO friends (player_id, friend_id, created_at) VALUES (?, ?, ?)", {idA, idB, 1LL});
    struct Case {
        std::string id;
        const char* code;
    };
    // Run in this order: the same friend is accepted once and then refused as invited twice.
    const Case cases[] = {
        {std::to_string(idC), "not_friend"}, {std::to_string(idA), "invite_self"},  {"12x", "number"},
        {std::to_string(idB), ""},           {std::to_string(idB), "invite_twice"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(errCode(friendInvite(a, k.id)), k.code) << k.id;
    // a's invitation to b is open by now, yet the answer is not_friend and not invite_pending, so
    // the friendship is checked first.
    EXPECT_EQ(errCode(friendInvite(b, std::to_string(idA))), "not_friend") << "friendship has a direction";
    ASSERT_EQ(myGames(b)["invite"].size(), 1u);
    EXPECT_EQ(myGames(b)["invite"][0]["gameTitle"], "Player" + std::to_string(idA));
}

TEST_F(ServerMatches, OpenInvitationsAreLimited) {
    Client a = device("many-a");
    // The bound is the server's own constant, so the test follows it when it changes. Each
    // invitation goes to a different player, because a second one to the same player would be
    // refused as invite_twice.
    for (int i = 0; i < server::maxOpenInvites; ++i) {
        Client other = device("many-" + std::to_string(i));
        std::string name = "Invitee" + std::to_string(i);
        rename(other, name);
        ASSERT_EQ(errCode(invite(a, name)), "") << i;
    }
    Client last = device("many-last");
    rename(last, "OneTooMany");
    EXPECT_EQ(errCode(invite(a, "OneTooMany")), "invite_limit");
}

TEST_F(ServerMatches, NotificationToldOnceInThePlayersLanguage) {
    // The languages differ so that the message shows whose language is used: a is the one told, so
    // it must be Turkish although b's request caused it.
    Client a = device("note-a", "Turkish"), b = device("note-b");
    rename(b, "Joiner");
    ASSERT_EQ(errCode(call(port(), b, "wsNewChar", "44", {{"id", "44"}})), "");
    long long idA = idOf(a);
    ASSERT_EQ(newGame(a, "0")["data"]["result"], 0);
    ASSERT_EQ(newGame(b, "0")["data"]["result"], 1);

    // The told flags decide, not the marker the game sends (a bot may join an older match).
    qe::Json first = notifyOwn(a, "999999");
    EXPECT_TRUE(first["show"].get<bool>());
    long long matchId = first["id"].get<long long>();
    // Reads a match id rather than a count. a sits in one match only, so the first row is the one
    // the notification must name.
    EXPECT_EQ(count("SELECT match_id FROM match_sides WHERE player_id = ?", {idA}), matchId);
    EXPECT_EQ(first["message"], with(text(server::Language::turkish, "notify_joined"), "{name}", "Joiner"));
    EXPECT_EQ(first["gameType"], 0);
    EXPECT_EQ(first["userChar"], 44);
    EXPECT_DOUBLE_EQ(first["repeatTime"].get<double>(), 7.0);

    // Told once: the next poll, even one that sends the old marker, has nothing.
    for (const std::string& after : {std::to_string(matchId), std::string("0")}) {
        qe::Json next = notifyOwn(a, after);
        EXPECT_FALSE(next["show"].get<bool>()) << after;
        EXPECT_EQ(next["id"].get<long long>(), std::stoll(after)) << "the marker comes back as it was";
        EXPECT_DOUBLE_EQ(next["repeatTime"].get<double>(), 7.0);
    }
    EXPECT_FALSE(notifyOwn(b)["show"].get<bool>()) << "the joiner was told by the reply";
}

TEST_F(ServerMatches, NotificationsOnlyForTheSigningPlayer) {
    Client a = device("who-a"), b = device("who-b");
    long long idA = idOf(a), idB = idOf(b);
    ASSERT_EQ(newGame(a, "0")["data"]["result"], 0);
    // b joining leaves a notification waiting for a, which the refused requests below must not use
    // up.
    ASSERT_EQ(newGame(b, "0")["data"]["result"], 1);
    struct Case {
        std::string userId;
        std::string after;
        const char* code;
    };
    // b signs every request correctly, so each refusal comes from the ids sent and not from the
    // key.
    const Case cases[] = {
        {std::to_string(idA), "0", "user"}, // b asks for a's
        {"0", "0", "user"},
        {"-1", "0", "user"},
        {"abc", "0", "number"},
        {std::to_string(idB), "9x", "number"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(errCode(notify(b, k.userId, k.after)), k.code) << k.userId << "/" << k.after;
    EXPECT_EQ(errCode(call(port(), b, "wsNotification", "", {})), "missing");
    // a's poll comes last on purpose: a notification is given once, so had any request by b taken
    // it, this one would find nothing.
    EXPECT_TRUE(notifyOwn(a)["show"].get<bool>()) << "a's notification was not given away";
}

TEST_F(ServerMatches, MyGamesListsEndedMatchesWithTheirResults) {
    Client a = device("end-a"), b = device("end-b");
    rename(b, "Rival");
    long long idA = idOf(a), idB = idOf(b);
    using namespace server;
    // The matches are seeded oldest first, and the expected lists below run the other way round.
    long long won = seedMatch(matchType::bronze, {idA, idB});
    report(won, 1, 12);
    report(won, 2, 9);
    exec("UPDATE matches SET state = ?, winner_seat = 1 WHERE id = ?", {(long long)matchState::ended, won});
    // b takes seat 1 here, so a's lists must work from seat 2 as well. Winner seat 0 with the
    // ended state stands for a draw.
    long long drawn = seedMatch(matchType::gold, {idB, idA});
    report(drawn, 1, 20);
    report(drawn, 2, 20);
    exec("UPDATE matches SET state = ?, winner_seat = 0 WHERE id = ?", {(long long)matchState::ended, drawn});
    // Only a reports. The match should show as played in a's ended list and as still to be played
    // in b's active one.
    long long waiting = seedMatch(matchType::friendly, {idA, idB});
    report(waiting, 1, 30);
    long long timedOut = seedMatch(matchType::silver, {idB, idA});
    report(timedOut, 1, 7);
    // The deadline is put one second into the past and the state is left alone, so the service
    // itself has to treat the match as over.
    exec("UPDATE matches SET expires_at = ? WHERE id = ?", {db::nowSeconds() - 1, timedOut});
    // An event match with one player: type 14, event id 3 and no second side yet.
    long long event = seedMatch(14, {idA}, 3);

    // One expected list entry. Score and result are compared for ended matches only, so active
    // rows leave them blank.
    struct Row {
        long long id;
        int type;
        const char* score;
        int result;
    };
    auto check = [&](const Client& who, const std::vector<Row>& active, const std::vector<Row>& ended,
                     const std::string& title) {
        qe::Json list = myGames(who);
        // The sizes are asserted first so that the indexing below stays within the lists. A
        // failure leaves the lambda only, and the next check still runs.
        ASSERT_EQ(list["active"].size(), active.size()) << who.uuid;
        ASSERT_EQ(list["end"].size(), ended.size()) << who.uuid;
        for (size_t i = 0; i < active.size(); ++i) {
            EXPECT_EQ(list["active"][i]["id"], active[i].id) << who.uuid << " active " << i;
            EXPECT_EQ(list["active"][i]["gameType"], active[i].type) << who.uuid << " active " << i;
        }
        for (size_t i = 0; i < ended.size(); ++i) {
            const qe::Json& row = list["end"][i];
            EXPECT_EQ(row["id"], ended[i].id) << who.uuid << " end " << i;
            EXPECT_EQ(row["gameScore"], ended[i].score) << who.uuid << " end " << i;
            EXPECT_EQ(row["gameResult"], ended[i].result) << who.uuid << " end " << i;
            // Every ended match here has the same two players, so one title fits all of a player's
            // rows.
            EXPECT_EQ(row["gameTitle"], title) << who.uuid << " end " << i;
            EXPECT_EQ(row["gameScene"], "0-1-2-3-4");
        }
    };
    // Newest first. a has played the friendly match; b has not, so it waits for b.
    check(a, {{event, 14, "", 0}},
          {{timedOut, 1, "? - 7", gameResult::expired},
           {waiting, 4, "30 - ?", gameResult::waiting},
           {drawn, 2, "20 - 20", gameResult::draw},
           {won, 0, "12 - 9", gameResult::won}},
          "Rival");
    check(b, {{waiting, 4, "", 0}},
          {{timedOut, 1, "7 - ?", gameResult::won}, // the side that played wins when time runs out
           {drawn, 2, "20 - 20", gameResult::draw},
           {won, 0, "9 - 12", gameResult::lost}},
          "Player" + std::to_string(idA));
    qe::Json eventRow = myGames(a)["active"][0];
    EXPECT_EQ(eventRow["gameTitle"], text(server::Language::english, "mygames_event_title"));
    // Only matches still to be played count: the event match for a and the friendly one for b,
    // none of the ended ones.
    EXPECT_EQ(main(a)["data"]["myGamesCount"], 1);
    EXPECT_EQ(main(b)["data"]["myGamesCount"], 1);
}

// The same fixture with a bot wait short enough to sit through, for tests that check once before
// the wait is over and again after it.
class ServerBots : public ServerMatches {
protected:
    // Times are whole seconds, so a wait of W comes after W-1 to W real seconds: 2 keeps "not yet"
    // checks made at once clear of the boundary.
    void configure(server::ServerConfig& config) override { config.botWaitSeconds = 2; }
};

TEST_F(ServerBots, ABotJoinsAfterTheWaitAndHasPlayed) {
    std::string error;
    // Gives nullptr on failure, with the reason in error. The pointer is only borrowed here, never
    // freed.
    const server::BotRoster* roster = server::botRoster(contentDir(), error);
    ASSERT_NE(roster, nullptr) << error;
    std::map<std::string, int> avatars;
    for (const server::BotName& bot : roster->bots)
        avatars[bot.name] = bot.userChar;

    Client a = device("bot-wait");
    long long idA = idOf(a);
    ASSERT_EQ(newGame(a, "0")["data"]["result"], 0);
    EXPECT_EQ(main(a)["data"]["myGamesCount"], 0) << "no bot before the wait";
    // The wait ends at most 2 seconds after the match was opened, so 2.1 seconds are past it
    // wherever in a clock second the match began.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    qe::Json note = notifyOwn(a);
    ASSERT_TRUE(note["show"].get<bool>());
    // Columns by index below: 0 name, 1 avatar, 2 bot flag, 3 uuid, 4 score, 5 shots, 6 time of
    // report, 7 scenes.
    Rows bot =
        query("SELECT p.username, p.user_char, p.is_bot, p.uuid, s.score, s.shots, s.reported_at, m.scenes "
              "FROM match_sides s JOIN players p ON p.id = s.player_id JOIN matches m ON m.id = s.match_id "
              "WHERE s.seat = 2 AND s.match_id = ?",
              {note["id"].get<long long>()});
    ASSERT_EQ(bot.size(), 1u);
    std::string name = bot.text(0, 0);
    // Checked before the lookup, because operator[] on a map would add a missing name with avatar
    // 0.
    ASSERT_TRUE(avatars.count(name)) << name << " is on the list";
    EXPECT_EQ(bot.integer(0, 1), avatars[name]);
    EXPECT_EQ(bot.integer(0, 2), 1);
    EXPECT_EQ(note["message"], with(text(server::Language::english, "notify_joined"), "{name}", name));
    EXPECT_EQ(note["userChar"], avatars[name]);
    EXPECT_FALSE(bot.null(0, 6)) << "the bot reports as it joins";
    EXPECT_GE(bot.integer(0, 5), bot.integer(0, 4)) << "at least one shot per point";

    qe::Json row = myGames(a)["active"][0];
    EXPECT_EQ(row["gameTitle"], name);
    EXPECT_EQ(main(a)["data"]["myGamesCount"], 1);
    // One side for a means that the bot came into the waiting match and no second one was opened.
    EXPECT_EQ(count("SELECT COUNT(*) FROM match_sides WHERE player_id = ?", {idA}), 1);

    // Nobody can sign requests as the bot.
    Client asBot = device(bot.text(0, 3));
    EXPECT_EQ(errCode(main(asBot)), "key");
}

TEST_F(ServerBots, ABotPlaysAtThePlayersLevel) {
    std::string error;
    const server::BotRoster* roster = server::botRoster(contentDir(), error);
    ASSERT_NE(roster, nullptr) << error;
    struct Case {
        const char* uuid;
        double record;    // the player's past score over the base targets
        const char* type; // apart, so that the two do not pair with each other
        long long points;
    };
    const Case cases[] = {{"level-low", 0.4, "0", 0}, {"level-high", 1.5, "1", 10}};
    Client other = device("level-opponent");
    long long otherId = idOf(other);
    // Adds up the targets of games 0 to 4, the scenes seedMatch gives each past match. The two
    // lists have to stay in step, or the record would not be the fraction the case names.
    long long pastTargets = 0;
    for (int g : {0, 1, 2, 3, 4})
        pastTargets += gameCatalogue[static_cast<size_t>(g)].baseTarget;
    for (const Case& k : cases) {
        Client c = device(k.uuid);
        long long id = idOf(c);
        for (int i = 0; i < 3; ++i) { // a record of three reported matches
            long long past = seedMatch(0, {id, otherId});
            // Turns the fraction into a score: if the targets summed to 100, a record of 0.4 would
            // be reported as 40 points.
            report(past, 1, std::llround(k.record * pastTargets));
            // Takes the past match out of state 1, which the query after the wait uses to find the
            // new match.
            exec("UPDATE matches SET state = 2 WHERE id = ?", {past});
        }
        // Type 1 needs 10 points; type 0 needs none.
        exec("UPDATE players SET point = ? WHERE id = ?", {k.points, id});
        ASSERT_EQ(newGame(c, k.type)["data"]["result"], 0) << k.uuid;
    }
    // Both matches are open by now, so a single sleep covers both waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (const Case& k : cases) {
        Client c = device(k.uuid);
        ASSERT_EQ(myGames(c)["active"].size(), 1u) << k.uuid;
        // Seat 2 of a past match belongs to the seeded opponent, so the filter on state 1 is what
        // leaves the bot's side as the only row.
        Rows bot = query("SELECT b.score, m.scenes FROM match_sides mine JOIN match_sides b ON b.match_id = "
                         "mine.match_id AND b.seat = 2 JOIN matches m ON m.id = mine.match_id "
                         "WHERE mine.player_id = ? AND m.state = 1",
                         {idOf(c)});
        ASSERT_EQ(bot.size(), 1u) << k.uuid;
        // The new match has scenes of its own, so the bot's score is measured against their
        // targets and not those of the past matches.
        long long targets = 0;
        for (int g : gamesOf(bot.text(0, 1)))
            targets += gameCatalogue[static_cast<size_t>(g)].baseTarget;
        double level = static_cast<double>(bot.integer(0, 0)) / static_cast<double>(targets);
        // Each game varies by the game spread and the whole by the skill spread around the record.
        double low = k.record * (1 - roster->skillSpread) * (1 - roster->gameSpread);
        // The two spreads multiply. With a record of 0.4, a skill spread of 0.1 and a game spread
        // of 0.2, the range would be 0.4 × 0.9 × 0.8 = 0.288 to 0.4 × 1.1 × 1.2 = 0.528.
        double high = k.record * (1 + roster->skillSpread) * (1 + roster->gameSpread);
        // The extra 0.05 at both ends leaves room for scores being whole numbers.
        EXPECT_GE(level, low - 0.05) << k.uuid;
        EXPECT_LE(level, high + 0.05) << k.uuid;
    }
}

TEST(ServerBotRoster, ShippedListIsUsable) {
    std::string error;
    const server::BotRoster* roster = server::botRoster(QUINDLE_SOURCE_CONTENT, error);
    ASSERT_NE(roster, nullptr) << error;
    EXPECT_GE(roster->bots.size(), 20u);
    std::set<std::string> keys;
    // Names are compared by their nameKey, so two spellings that share a key count as the same
    // bot. insert gives false for a key already in the set.
    for (const server::BotName& bot : roster->bots)
        EXPECT_TRUE(keys.insert(server::nameKey(bot.name)).second) << bot.name << " twice";
}

TEST(ServerBotRoster, DrawsStayNearTheLevel) {
    std::string error;
    const server::BotRoster* roster = server::botRoster(QUINDLE_SOURCE_CONTENT, error);
    ASSERT_NE(roster, nullptr) << error;
    struct Case {
        const char* scenes;
        double skill;
    };
    const Case cases[] = {{"0-1-2-3-4", 1.0}, {"23-14-20-37-53", 0.5}, {"78-32-1-40-47", 1.4}};
    // A fixed start value gives the same engine sequence on each run. The cases share the engine,
    // so adding or reordering them changes the draws of the later ones.
    std::mt19937_64 random(7);
    for (const Case& k : cases) {
        long long targets = 0;
        for (int g : gamesOf(k.scenes))
            targets += gameCatalogue[static_cast<size_t>(g)].baseTarget;
        double sum = 0;
        // A single draw may lie well off the skill; the average of 400 is what has to come close
        // to it.
        constexpr int draws = 400;
        for (int i = 0; i < draws; ++i) {
            server::BotSide side = server::drawBotSide(random, *roster, k.scenes, k.skill);
            sum += static_cast<double>(side.score);
            EXPECT_GE(side.shots, side.score) << k.scenes;
            // Each scene list above names five games, hence the factor 5 here and for the play
            // time.
            EXPECT_GE(side.shots, 5 * roster->minShots) << k.scenes;
            EXPECT_EQ(side.playTime, 5 * roster->secondsPerGame) << k.scenes;
        }
        // The tolerance grows with the skill: 0.045 at 0.5, 0.07 at 1.0 and 0.09 at 1.4.
        EXPECT_NEAR(sum / draws / static_cast<double>(targets), k.skill, 0.05 * k.skill + 0.02) << k.scenes;
    }
}

TEST_F(ServerBots, AnEventMatchIsPlayedAtOnceAndItsRivalToldWhenItComes) {
    Client c = device("event-wait");
    // Seeded with one player, so the second seat is free for a bot.
    long long event = seedMatch(16, {idOf(c)}, 9);
    // Unlike a cup match waiting for an opponent, an event match is listed as active while its
    // second seat is empty.
    qe::Json listed = myGames(c)["active"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["id"], event);
    EXPECT_EQ(listed[0]["gameTitle"], text(server::Language::english, "mygames_event_title"));
    EXPECT_FALSE(notifyOwn(c)["show"].get<bool>()) << "no rival yet";
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    qe::Json note = notifyOwn(c);
    EXPECT_TRUE(note["show"].get<bool>()) << "listing it before did not use up the rival's arrival";
    EXPECT_EQ(note["id"], event);
    EXPECT_EQ(note["gameType"], 16);
    // Once the rival has come, the row no longer carries the general event title.
    EXPECT_NE(myGames(c)["active"][0]["gameTitle"], text(server::Language::english, "mygames_event_title"));
}
