// The storage under the service: the same transactions on SQLite and PostgreSQL, several
// quindle-server processes over one PostgreSQL database, and no acknowledged write lost to kill -9.
#include "ServerClient.h"
#include "ServerProcess.h"

#include "server/Text.h"
#include "server/db/Database.h"
#include "server/db/Migrations.h"
#include "server/db/PostgresDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

using namespace servertest;
namespace db = server::db;

namespace {

// The test's own database on the back end under test (SQLite: a file in `dir`), migrated.
std::unique_ptr<db::Database> openTestDatabase(const TestDatabase& database, const TempDir& dir,
                                               std::string& error) {
    if (!database.error.empty()) {
        error = database.error;
        return nullptr;
    }
    return db::open(database.url.empty() ? dir.path + "/test.sqlite" : database.url, error);
}

Client device(const std::string& uuid) {
    Client c;
    c.uuid = uuid;
    return c;
}

#define REQUIRE_POSTGRES()                                                                                   \
    if (testPostgres().empty())                                                                              \
    GTEST_SKIP() << "needs PostgreSQL: set QUINDLE_TEST_POSTGRES=postgresql://USER@HOST:PORT/DB "            \
                    "(tools/test.sh starts one)"

} // namespace

TEST(ServerStorage, PlaceholdersAreNumberedOutsideQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT 1", "SELECT 1"},
        {"SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2"},
        {"UPDATE t SET a = '?' WHERE b = ?", "UPDATE t SET a = '?' WHERE b = $1"},
        {"SELECT 'it''s ?', ? FROM t", "SELECT 'it''s ?', $1 FROM t"},
        {"SELECT \"odd?name\" FROM t WHERE x IN (?, ?, ?)",
         "SELECT \"odd?name\" FROM t WHERE x IN ($1, $2, $3)"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(db::numberedPlaceholders(sql), expected) << sql;
}

TEST(ServerStorage, UrlsAreToldWithoutTheirPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://quindle:s3cret@db.local:5432/game", "postgresql://quindle@db.local:5432/game"},
        {"postgres://quindle@db.local/game", "postgres://quindle@db.local/game"},
        {"postgresql://db.local/game?password=s3cret&sslmode=require",
         "postgresql://db.local/game?password=***&sslmode=require"},
        {"postgresql://u:p@h/game?application_name=a:b@c", "postgresql://u@h/game?application_name=a:b@c"},
        {"postgresql://db.local/game", "postgresql://db.local/game"},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(db::redactedUrl(url), expected) << url;
}

// Values go in and come out the same on both back ends, a comparison reads as 0 or 1, and a
// declined transaction leaves nothing behind.
TEST(ServerStorage, ValuesRoundTripAndDeclinedWorkLeavesNothing) {
    TempDir dir;
    TestDatabase database;
    std::string error;
    auto store = openTestDatabase(database, dir, error);
    ASSERT_TRUE(store) << error;
    EXPECT_STREQ(store->name(), database.postgres() ? "postgresql" : "sqlite");
    ASSERT_EQ(store->transact(db::Mode::write,
                              [](db::Tx& tx) {
                                  return tx.exec(
                                      "CREATE TABLE sample (id BIGINT PRIMARY KEY, n BIGINT, t TEXT)");
                              }),
              db::Outcome::committed);
    const long long big = 1LL << 60;
    const std::string odd = "O'Brien \"?\" Ğüş Ω 😀 ; DROP TABLE sample; --";
    db::Rows r;
    ASSERT_EQ(store->transact(db::Mode::write,
                              [&](db::Tx& tx) {
                                  tx.exec("INSERT INTO sample (id, n, t) VALUES (1, ?, ?)", {big, odd});
                                  tx.exec("INSERT INTO sample (id, n, t) VALUES (2, ?, ?)", {-7LL, nullptr});
                                  return tx.ok();
                              }),
              db::Outcome::committed);
    ASSERT_EQ(store->transact(db::Mode::read,
                              [&](db::Tx& tx) {
                                  r = tx.query(
                                      "SELECT n, t, n = ?, n * 2 < ?, COALESCE(t, 'none') FROM sample "
                                      "ORDER BY id",
                                      {big, 0LL});
                                  return tx.ok();
                              }),
              db::Outcome::committed);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r.integer(0, 0), big);
    EXPECT_EQ(r.text(0, 0), std::to_string(big));
    EXPECT_EQ(r.text(0, 1), odd);
    EXPECT_EQ(r.integer(0, 2), 1);
    EXPECT_EQ(r.integer(1, 2), 0);
    EXPECT_EQ(r.integer(0, 3), 0);
    EXPECT_EQ(r.integer(1, 3), 1);
    EXPECT_EQ(r.integer(1, 0), -7);
    EXPECT_TRUE(r.null(1, 1));
    EXPECT_FALSE(r.null(1, 0));
    EXPECT_EQ(r.text(1, 4), "none");

    EXPECT_EQ(store->transact(db::Mode::write,
                              [](db::Tx& tx) {
                                  tx.exec("INSERT INTO sample (id, n, t) VALUES (3, 3, 'gone')");
                                  return false;
                              }),
              db::Outcome::declined);
    long long count = -1;
    store->transact(db::Mode::read, [&](db::Tx& tx) {
        count = tx.query("SELECT COUNT(*) FROM sample").integer(0, 0);
        return tx.ok();
    });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(store->transact(db::Mode::read,
                              [](db::Tx& tx) { return tx.exec("SELECT no_such_column FROM sample"); }),
              db::Outcome::failed);
    EXPECT_TRUE(store->healthy()) << "a failed statement leaves the connection usable";
}

// Read-modify-write transactions from many threads at once: every one lands, none is lost to a
// collision (PostgreSQL runs the loser again; SQLite lets one writer in at a time).
TEST(ServerStorage, ConcurrentWritersAllLand) {
    TempDir dir;
    TestDatabase database;
    std::string error;
    auto store = openTestDatabase(database, dir, error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ(
        store->transact(db::Mode::write,
                        [](db::Tx& tx) {
                            return tx.exec("CREATE TABLE tally (id BIGINT PRIMARY KEY, n BIGINT NOT NULL)") &&
                                   tx.exec("INSERT INTO tally (id, n) VALUES (1, 0)");
                        }),
        db::Outcome::committed);
    constexpr int threads = 4, each = 25;
    std::atomic<int> committed{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < each; ++i)
                if (store->transact(db::Mode::write, [](db::Tx& tx) {
                        db::Rows r = tx.query("SELECT n FROM tally WHERE id = 1");
                        return !r.empty() &&
                               tx.exec("UPDATE tally SET n = ? WHERE id = 1", {r.integer(0, 0) + 1});
                    }) == db::Outcome::committed)
                    ++committed;
        });
    for (auto& w : workers)
        w.join();
    long long n = 0;
    store->transact(db::Mode::read, [&](db::Tx& tx) {
        n = tx.query("SELECT n FROM tally WHERE id = 1").integer(0, 0);
        return tx.ok();
    });
    EXPECT_EQ(committed.load(), threads * each);
    EXPECT_EQ(n, threads * each);
}

// Servers starting together on a new database: one migrates, the others wait and find it done.
TEST(ServerStorage, ServersOpeningTogetherMigrateOnce) {
    TempDir dir;
    TestDatabase database;
    constexpr int opening = 4;
    std::vector<std::unique_ptr<db::Database>> opened(opening);
    std::vector<std::string> errors(opening);
    std::vector<std::thread> threads;
    for (int i = 0; i < opening; ++i)
        threads.emplace_back([&, i] { opened[i] = openTestDatabase(database, dir, errors[i]); });
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < opening; ++i) {
        ASSERT_TRUE(opened[i]) << errors[i];
        EXPECT_EQ(opened[i]->schemaVersion(), static_cast<int>(db::migrations().size()));
    }
    long long rows = 0;
    opened[0]->transact(db::Mode::read, [&](db::Tx& tx) {
        rows = tx.query("SELECT COUNT(*) FROM schema_version").integer(0, 0);
        return tx.ok();
    });
    EXPECT_EQ(rows, static_cast<long long>(db::migrations().size())) << "each migration applied once";
}

// The database restarting cuts every connection: the next transaction opens a new one, and the
// statements it had prepared are prepared again there.
TEST(ServerStorage, ConnectionsCutByTheDatabaseAreOpenedAgain) {
    REQUIRE_POSTGRES();
    TempDir dir;
    TestDatabase database;
    std::string error;
    auto store = openTestDatabase(database, dir, error);
    ASSERT_TRUE(store) << error;
    auto countPlayers = [&] {
        long long n = -1;
        store->transact(db::Mode::read, [&](db::Tx& tx) {
            db::Rows r = tx.query("SELECT COUNT(*) FROM players WHERE created_at >= ?", {0LL});
            n = r.empty() ? -1 : r.integer(0, 0);
            return tx.ok();
        });
        return n;
    };
    ASSERT_EQ(countPlayers(), 0);
    for (int cut = 0; cut < 2; ++cut) {
        ASSERT_EQ(postgresCommand("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                                  database.name + "' AND pid <> pg_backend_pid()"),
                  "");
        EXPECT_EQ(
            store->transact(db::Mode::write,
                            [&](db::Tx& tx) {
                                return tx.exec(
                                    "INSERT INTO players (uuid, username, name_key, created_at) "
                                    "VALUES (?, ?, ?, ?)",
                                    {"cut-" + std::to_string(cut), "Cut", "#cut" + std::to_string(cut), 1LL});
                            }),
            db::Outcome::committed)
            << "cut " << cut;
        EXPECT_EQ(countPlayers(), cut + 1);
    }
}

TEST(ServerFleet, TwoServersShareOnePostgresDatabase) {
    REQUIRE_POSTGRES();
    ServerFleet fleet;
    ASSERT_TRUE(fleet.launch(2)) << fleet.error;
    Client a = device("fleet-a"), b = device("fleet-b");
    ASSERT_EQ(errCode(call(fleet.port(0), a, "wsSettings", "Through One", {{"nusername", "Through One"}})),
              "");
    ASSERT_EQ(errCode(call(fleet.port(1), b, "wsNewChar", "33", {{"id", "33"}})), "");
    qe::Json aSeen = call(fleet.port(1), a, "wsMain", "");
    qe::Json bSeen = call(fleet.port(0), b, "wsMain", "");
    EXPECT_EQ(aSeen["data"]["username"], "Through One");
    EXPECT_EQ(aSeen["data"]["uChanged"], true);
    EXPECT_EQ(bSeen["data"]["userChar"], 33);
    EXPECT_EQ(errCode(call(fleet.port(1), a, "wsSettings", "Again", {{"nusername", "Again"}})),
              "name_changed")
        << "the one name change is spent on every server";
    EXPECT_EQ(call(fleet.port(0), b, "wsMain", "")["data"]["id"],
              call(fleet.port(1), b, "wsMain", "")["data"]["id"])
        << "one device is one player everywhere";
}

TEST(ServerFleet, OneNameGoesToOnePlayerAcrossServers) {
    REQUIRE_POSTGRES();
    ServerFleet fleet;
    ASSERT_TRUE(fleet.launch(2)) << fleet.error;
    constexpr int players = 16;
    std::vector<Client> clients;
    for (int i = 0; i < players; ++i) {
        clients.push_back(device("same-name-" + std::to_string(i)));
        ASSERT_EQ(errCode(call(fleet.port(i), clients.back(), "wsMain", "")), "");
    }
    std::vector<std::string> answers(players);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < players; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (ready < players)
                std::this_thread::yield();
            // The same name in other cases: one folded key.
            std::string name = i % 2 ? "Rush Hour" : "RUSH hour";
            answers[i] = errCode(call(fleet.port(i), clients[i], "wsSettings", name, {{"nusername", name}}));
        });
    for (auto& t : threads)
        t.join();
    int won = 0;
    for (int i = 0; i < players; ++i) {
        if (answers[i].empty()) {
            ++won;
        } else {
            EXPECT_EQ(answers[i], "name_taken") << i;
        }
    }
    EXPECT_EQ(won, 1);
    int holders = 0;
    for (int i = 0; i < players; ++i) {
        std::string name = call(fleet.port(i + 1), clients[i], "wsMain", "")["data"]["username"];
        holders += server::nameKey(name) == server::nameKey("rush hour");
    }
    EXPECT_EQ(holders, 1);
}

// kill -9 in the middle of a burst of acknowledged writes: after a restart on the same database,
// every write that was answered with success is there, and no write is half there.
TEST(ServerKill, AcknowledgedWritesSurviveKill9) {
    ServerFleet fleet;
    ASSERT_TRUE(fleet.launch()) << fleet.error;
    int port = fleet.ports.back();

    // Each writer renames new players to names of their own, then changes their avatars, one
    // request at a time; what was answered with success (and what was in flight) is written down.
    struct Written {
        std::string name;
        bool renamed = false;       // the rename was answered with success
        bool renameUnknown = false; // sent, never answered
        int avatar = -1;            // the last avatar answered with success
        int avatarInFlight = -1;    // sent after it, never answered
    };
    constexpr int writers = 6;
    std::mutex mutex;
    std::map<std::string, Written> written; // by uuid
    std::atomic<int> acknowledged{0};
    std::atomic<bool> down{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int k = 0; !down; ++k) {
                Client c = device("kill-" + std::to_string(w) + "-" + std::to_string(k));
                Written mine;
                mine.name = "Keep" + std::to_string(w) + "x" + std::to_string(k);
                std::string answer =
                    errCode(call(port, c, "wsSettings", mine.name, {{"nusername", mine.name}}));
                mine.renamed = answer.empty();
                mine.renameUnknown = answer == "not an envelope";
                if (mine.renamed) ++acknowledged;
                for (int j = 0; j < 4 && mine.renamed && !down; ++j) {
                    int avatar = (k + j) % 50;
                    std::string a = std::to_string(avatar);
                    answer = errCode(call(port, c, "wsNewChar", a, {{"id", a}}));
                    if (answer.empty()) {
                        mine.avatar = avatar;
                        ++acknowledged;
                    } else {
                        mine.avatarInFlight = avatar;
                        break;
                    }
                }
                std::lock_guard lock(mutex);
                written[c.uuid] = mine;
                if (!mine.renamed) break; // the server is gone
            }
        });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (acknowledged < 300 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    fleet.kill(0);
    down = true;
    for (auto& t : threads)
        t.join();
    ASSERT_GE(acknowledged.load(), 50) << "the burst was under way when the server died";

    ASSERT_TRUE(fleet.launch()) << fleet.error;
    port = fleet.ports.back();
    int checked = 0;
    for (const auto& [uuid, mine] : written) {
        Client c = device(uuid);
        qe::Json profile = call(port, c, "wsMain", "")["data"];
        std::string name = profile.value("username", "");
        bool changed = profile.value("uChanged", false);
        int avatar = profile.value("userChar", -1);
        if (mine.renamed) {
            ++checked;
            EXPECT_EQ(name, mine.name) << uuid;
            EXPECT_TRUE(changed) << uuid;
            EXPECT_TRUE(avatar == mine.avatar || avatar == mine.avatarInFlight ||
                        (mine.avatar < 0 && avatar == 0))
                << uuid << ": " << avatar;
        } else {
            // Applied whole or not at all.
            EXPECT_EQ(changed, name == mine.name) << uuid << ": " << name;
            if (!mine.renameUnknown) {
                EXPECT_FALSE(changed) << uuid;
            }
        }
    }
    EXPECT_GE(checked, 1);

    // Underneath, every player's name and its folded key agree.
    fleet.kill(1);
    std::string error;
    auto store =
        db::open(fleet.database.url.empty() ? fleet.dir.path + "/quindle.sqlite" : fleet.database.url, error);
    ASSERT_TRUE(store) << error;
    db::Rows rows;
    store->transact(db::Mode::read, [&](db::Tx& tx) {
        rows = tx.query("SELECT username, name_key, name_changed FROM players");
        return tx.ok();
    });
    ASSERT_GE(rows.size(), written.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows.text(r, 1), server::nameKey(rows.text(r, 0))) << rows.text(r, 0);
        EXPECT_EQ(rows.integer(r, 2) != 0, rows.text(r, 0).rfind("Player", 0) != 0) << rows.text(r, 0);
    }
}

// A pairing burst split over two servers on one database: every player in one match, no match with
// three, and a match opened through one server is joined through the other.
TEST(ServerFleet, PairingAcrossServersGivesNobodyTwoMatches) {
    REQUIRE_POSTGRES();
    ServerFleet fleet;
    ASSERT_TRUE(fleet.launch(2)) << fleet.error;
    constexpr int players = 60;
    std::vector<Client> clients;
    for (int i = 0; i < players; ++i) {
        clients.push_back(device("fleet-pair-" + std::to_string(i)));
        ASSERT_EQ(errCode(call(fleet.port(i), clients.back(), "wsMain", "")), "");
    }
    std::vector<int> results(players, -1);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < players; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (ready < players)
                std::this_thread::yield();
            Connection connection(fleet.port(i), 120);
            Response r = connection.request(
                "POST", "/webservice11.asmx/wsNewGame",
                encodeForm(clients[i].form("wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}})));
            qe::Json e = r.json();
            if (r.status == 200 && errCode(e).empty()) results[i] = e["data"]["result"].get<int>();
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(std::count(results.begin(), results.end(), -1), 0) << "every request was answered";
    std::string error;
    std::unique_ptr<server::db::Database> db = server::db::open(fleet.database.url, error);
    ASSERT_TRUE(db) << error;
    auto count = [&](const char* sql) {
        long long n = -1;
        db->transact(server::db::Mode::read, [&](server::db::Tx& tx) {
            server::db::Rows r = tx.query(sql);
            n = r.empty() ? -1 : r.integer(0, 0);
            return tx.ok();
        });
        return n;
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM match_sides"), players) << "nobody is in two matches";
    EXPECT_EQ(count("SELECT COUNT(DISTINCT player_id) FROM match_sides"), players);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT match_id FROM match_sides GROUP BY match_id "
                    "HAVING COUNT(*) > 2) crowded"),
              0);
    // Whoever waits is paired by the next request through the other server.
    long long waiting = count("SELECT COUNT(*) FROM matches WHERE state = 0");
    EXPECT_LE(waiting, 2) << "at most one waiting match per server in flight at the end";

    Client late = device("fleet-late"), later = device("fleet-later");
    for (const Client* c : {&late, &later})
        ASSERT_EQ(errCode(call(fleet.port(0), *c, "wsMain", "")), "");
    for (int i = 0; i < waiting; ++i) // fill what the burst left waiting
        call(fleet.port(1), device("fleet-fill-" + std::to_string(i)), "wsNewGame", "0",
             {{"gameType", "0"}, {"point", "0"}});
    qe::Json opened = call(fleet.port(0), late, "wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}});
    ASSERT_EQ(errCode(opened), "");
    EXPECT_EQ(opened["data"]["result"], 0) << "opened and waiting";
    qe::Json joined = call(fleet.port(1), later, "wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}});
    ASSERT_EQ(errCode(joined), "");
    EXPECT_EQ(joined["data"]["result"], 1) << "joined through the other server";
    qe::Json mine = call(fleet.port(1), late, "wsMyGames", "");
    ASSERT_EQ(mine["data"]["active"].size(), 1u) << mine.dump();
}
