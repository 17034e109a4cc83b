// The web service end to end: a real server on a free loopback port with SQLite in a throwaway
// folder, real HTTP requests, and the replies the game reads.
#include "ServerClient.h"

#include "server/Dictionary.h"
#include "server/Service.h"
#include "server/db/Migrations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

using namespace servertest;

namespace {

std::string contentI18n() {
    return std::string(QUINDLE_SOURCE_CONTENT) + "/server/i18n";
}

const server::Dictionary& dictionary() {
    static server::Dictionary d = [] {
        server::Dictionary dict;
        std::string error;
        EXPECT_TRUE(dict.load(contentI18n(), error)) << error;
        return dict;
    }();
    return d;
}

std::string text(server::Language l, const std::string& key) {
    return dictionary().text(l, key);
}

class ServerHttp : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(s.start()) << s.error; }
    int port() const { return s.port(); }
    qe::Json main(const Client& c) { return call(port(), c, "wsMain", ""); }
    qe::Json newChar(const Client& c, const std::string& id) {
        return call(port(), c, "wsNewChar", id, {{"id", id}});
    }
    qe::Json rename(const Client& c, const std::string& name) {
        return call(port(), c, "wsSettings", name, {{"nusername", name}});
    }
    RunningServer s;
};

Client device(const std::string& uuid) {
    Client c;
    c.uuid = uuid;
    return c;
}

} // namespace

TEST_F(ServerHttp, RequestKeyIsChecked) {
    struct Case {
        const char* name;
        std::string operation;
        Fields fields;
        std::string errCode; // "" for success
    };
    Client c = device("key-device");
    auto signedWith = [&](const std::string& op, const std::string& material, Fields extra,
                          std::string secret) {
        Client k = c;
        k.secret = std::move(secret);
        return k.form(op, material, extra);
    };
    const Case cases[] = {
        {"good key, empty material", "wsMain", c.form("wsMain", ""), ""},
        {"good key with material", "wsNewChar", c.form("wsNewChar", "7", {{"id", "7"}}), ""},
        {"wrong secret", "wsMain", signedWith("wsMain", "", {}, "wrong77"), "key"},
        {"material left out", "wsNewChar", c.form("wsNewChar", "", {{"id", "7"}}), "key"},
        {"other operation's key", "wsNewChar", c.form("wsMain", "", {{"id", "7"}}), "key"},
        {"material of another value", "wsNewChar", c.form("wsNewChar", "8", {{"id", "7"}}), "key"},
        {"no key at all", "wsMain", Fields{{"uuid", "key-device"}, {"lang", "English"}}, "key"},
        {"upper-case hex", "wsMain",
         Fields{{"uuid", "key-device"},
                {"key",
                 [&] {
                     std::string k = qe::md5Hex("key-device" + c.secret + "wsMain");
                     for (char& ch : k)
                         ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                     return k;
                 }()}},
         "key"},
    };
    for (const Case& k : cases) {
        Response r = post(port(), k.operation, encodeForm(k.fields));
        ASSERT_EQ(r.status, 200) << k.name;
        qe::Json e = r.json();
        EXPECT_EQ(errCode(e), k.errCode) << k.name << ": " << r.body;
        if (!k.errCode.empty()) {
            EXPECT_TRUE(e["data"].is_null()) << k.name;
            EXPECT_EQ(e["error"]["message"], text(server::Language::english, "refuse_key")) << k.name;
        }
    }
    // The refused requests changed nothing: the avatar is the one of the good request.
    EXPECT_EQ(main(c)["data"]["userChar"], 7);
}

TEST_F(ServerHttp, ProfileOfANewPlayer) {
    qe::Json first = main(device("alpha"));
    ASSERT_EQ(errCode(first), "") << first.dump();
    const qe::Json& d = first["data"];
    for (const char* field : {"id", "played", "winCount", "point", "bronzeWinCount", "silverWinCount",
                              "goldWinCount", "allstarWinCount", "myGamesCount", "userChar"})
        EXPECT_TRUE(d[field].is_number_integer()) << field;
    for (const char* field : {"uChanged", "hasEvent"})
        EXPECT_TRUE(d[field].is_boolean()) << field;
    EXPECT_EQ(d["username"], "Player" + std::to_string(d["id"].get<long long>()));
    EXPECT_EQ(d["uChanged"], false);
    EXPECT_EQ(d["played"], 0);
    EXPECT_TRUE(first["error"].is_null());

    // The same device is the same player; another device is another player with another name.
    qe::Json again = main(device("alpha"));
    EXPECT_EQ(again["data"]["id"], d["id"]);
    EXPECT_EQ(again["data"]["username"], d["username"]);
    qe::Json other = main(device("beta"));
    EXPECT_NE(other["data"]["id"], d["id"]);
    EXPECT_NE(other["data"]["username"], d["username"]);
}

TEST_F(ServerHttp, DefaultNamesStayUniqueWhenOneIsTaken) {
    // The first player takes the name the second would get by default.
    Client a = device("first");
    long long id = main(a)["data"]["id"];
    ASSERT_EQ(errCode(rename(a, "player" + std::to_string(id + 1))), "");
    qe::Json b = main(device("second"));
    EXPECT_EQ(b["data"]["id"], id + 1);
    std::string name = b["data"]["username"];
    EXPECT_NE(name, "Player" + std::to_string(id + 1));
    EXPECT_EQ(name.rfind("Player" + std::to_string(id + 1), 0), 0u) << name;
}

TEST_F(ServerHttp, AvatarChoice) {
    struct Case {
        std::string id;
        std::string errCode;
    };
    const Case cases[] = {
        {"0", ""},        {"49", ""},        {"50", "avatar"},
        {"-1", "avatar"}, {"abc", "number"}, {"99999999999999999999", "number"},
        {"+3", "number"}, {" 3", "number"},  {"3.0", "number"},
    };
    Client c = device("avatar-device");
    ASSERT_EQ(errCode(newChar(c, "12")), "");
    for (const Case& k : cases) {
        int before = main(c)["data"]["userChar"];
        qe::Json e = newChar(c, k.id);
        EXPECT_EQ(errCode(e), k.errCode) << k.id << ": " << e.dump();
        int after = main(c)["data"]["userChar"];
        if (k.errCode.empty()) {
            EXPECT_EQ(e["data"]["result"], 1);
            EXPECT_EQ(e["data"]["message"], text(server::Language::english, "avatar_done"));
            EXPECT_EQ(after, std::stoi(k.id));
        } else {
            EXPECT_EQ(after, before) << k.id << ": a refusal changes nothing";
        }
    }
    // No id at all.
    EXPECT_EQ(errCode(call(port(), c, "wsNewChar", "")), "missing");
}

TEST_F(ServerHttp, NameRules) {
    struct Case {
        std::string typed;
        std::string errCode;
        std::string stored;
    };
    const Case cases[] = {
        {"ab", "name_length", ""},
        {"   ab   ", "name_length", ""},
        {"sixteen_chars_16", "name_length", ""},
        {"АБВГДЕЖЗИЙКЛМНОП", "name_length", ""},
        {"ab!c", "name_characters", ""},
        {"x');DROP--", "name_characters", ""},
        {"  Ștefan-Țuțu  ", "", "Ștefan-Țuțu"},
        {"Οδυσσέας", "", "Οδυσσέας"},
        {"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟ", "", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟ"},
        {"李小龙", "", "李小龙"},
        {"DROP TABLE x --", "", "DROP TABLE x --"}, // SQL is only text to the store
    };
    int n = 0;
    for (const Case& k : cases) {
        Client c = device("names-" + std::to_string(n++));
        std::string before = main(c)["data"]["username"];
        qe::Json e = rename(c, k.typed);
        EXPECT_EQ(errCode(e), k.errCode) << k.typed << ": " << e.dump();
        qe::Json profile = main(c)["data"];
        if (k.errCode.empty()) {
            EXPECT_EQ(e["data"]["message"], text(server::Language::english, "name_done"));
            EXPECT_EQ(profile["username"], k.stored);
            EXPECT_EQ(profile["uChanged"], true);
        } else {
            EXPECT_EQ(e["error"]["message"], text(server::Language::english, k.errCode)) << k.typed;
            EXPECT_EQ(profile["username"], before);
            EXPECT_EQ(profile["uChanged"], false);
        }
    }
    // The store still works after the SQL-looking texts.
    EXPECT_EQ(errCode(main(device("after-sql"))), "");
}

TEST_F(ServerHttp, NamesAreUniqueWithoutRegardToCase) {
    struct Case {
        std::string first;
        std::string second;
        bool taken;
    };
    const Case cases[] = {
        {"Quindler", "qUINDLER", true}, {"İlkay", "ILKAY", true},        {"Işık", "IŞIK", true},
        {"ΣΟΦΟΣ", "σοφος", true},       {"Женя", "ЖЕНЯ", true},          {"ȘTEFAN", "ștefan", true},
        {"Odysseas", "Odyseas", false}, {"Οδυσσέας", "Οδυσσεας", false},
    };
    int n = 0;
    for (const Case& k : cases) {
        Client a = device("unique-a" + std::to_string(n));
        Client b = device("unique-b" + std::to_string(n++));
        ASSERT_EQ(errCode(rename(a, k.first)), "") << k.first;
        qe::Json e = rename(b, k.second);
        EXPECT_EQ(errCode(e), k.taken ? "name_taken" : "") << k.first << " / " << k.second;
        EXPECT_EQ(main(b)["data"]["uChanged"], !k.taken);
    }
}

TEST_F(ServerHttp, OneNameChangeOnly) {
    Client c = device("once");
    ASSERT_EQ(errCode(rename(c, "FirstName")), "");
    qe::Json e = rename(c, "SecondName");
    EXPECT_EQ(errCode(e), "name_changed");
    EXPECT_EQ(main(c)["data"]["username"], "FirstName");
}

TEST_F(ServerHttp, RefusalsInThePlayersLanguage) {
    struct Case {
        const char* lang;
        server::Language language;
    };
    const Case cases[] = {{"English", server::Language::english},   {"Turkish", server::Language::turkish},
                          {"Spanish", server::Language::spanish},   {"Greek", server::Language::greek},
                          {"Romanian", server::Language::romanian}, {"Klingon", server::Language::english}};
    std::set<std::string> messages;
    for (const Case& k : cases) {
        Client c = device("lang-device");
        c.lang = k.lang;
        qe::Json e = newChar(c, "77");
        EXPECT_EQ(e["error"]["message"], text(k.language, "avatar_refused")) << k.lang;
        EXPECT_EQ(e["error"]["title"], text(k.language, "error")) << k.lang;
        messages.insert(e["error"]["message"]);
        qe::Json ok = newChar(c, "3");
        EXPECT_EQ(ok["data"]["message"], text(k.language, "avatar_done")) << k.lang;
    }
    EXPECT_EQ(messages.size(), 5u) << "each language has its own text";
}

TEST_F(ServerHttp, HostileForms) {
    Client c = device("hostile");
    ASSERT_EQ(errCode(newChar(c, "5")), "");
    auto withAvatar = [&](Fields extra) {
        Fields f = c.form("wsNewChar", "9", {{"id", "9"}});
        f.insert(f.end(), extra.begin(), extra.end());
        return encodeForm(f);
    };
    Fields padTo32;
    for (int i = 0; i < 32 - 7; ++i)
        padTo32.emplace_back("pad" + std::to_string(i), "x");
    Fields padTo33 = padTo32;
    padTo33.emplace_back("one", "more");
    struct Case {
        const char* name;
        std::string body;
        std::string errCode;
    };
    const Case cases[] = {
        {"33 fields", withAvatar(padTo33), "form"},
        {"257-byte field", withAvatar({{"pad", std::string(257, 'x')}}), "form"},
        {"invalid UTF-8", withAvatar({}) + "&pad=%C3%28", "form"},
        {"bad escape", withAvatar({}) + "&pad=%zz", "form"},
        {"repeated field", withAvatar({}) + "&id=10", "form"},
        {"32 fields", withAvatar(padTo32), ""},
        {"256-byte field", withAvatar({{"pad", std::string(256, 'x')}}), ""},
    };
    int expected = 5;
    for (const Case& k : cases) {
        Response r = post(port(), "wsNewChar", k.body);
        ASSERT_EQ(r.status, 200) << k.name;
        EXPECT_EQ(errCode(r.json()), k.errCode) << k.name << ": " << r.body;
        if (k.errCode.empty()) expected = 9;
        EXPECT_EQ(main(c)["data"]["userChar"], expected) << k.name;
    }
    // A uuid made of SQL is only a device name.
    Client sql = device("x'; DROP TABLE players; --");
    qe::Json e = main(sql);
    EXPECT_EQ(errCode(e), "") << e.dump();
    EXPECT_EQ(main(sql)["data"]["id"], e["data"]["id"]);
    EXPECT_EQ(errCode(main(c)), "");
}

TEST_F(ServerHttp, TransportRefusals) {
    struct Case {
        const char* name;
        std::string method;
        std::string target;
        std::string body;
        int status;
        std::string allow;
    };
    Client c = device("transport");
    const Case cases[] = {
        {"unknown path", "GET", "/index.html", "", 404, ""},
        {"unknown operation", "POST", "/webservice11.asmx/wsNoSuchThing", "a=1", 404, ""},
        {"operation prefix only", "POST", "/webservice11.asmx/", "a=1", 404, ""},
        {"operation by GET", "GET", "/webservice11.asmx/wsMain", "", 405, "POST"},
        {"health by POST", "POST", "/health", "a=1", 405, "GET"},
        {"metrics by DELETE", "DELETE", "/metrics", "", 405, "GET"},
        {"body over 16 KiB", "POST", "/webservice11.asmx/wsMain", std::string(16 * 1024 + 1, 'a'), 413, ""},
        {"body of 16 KiB", "POST", "/webservice11.asmx/wsMain", std::string(16 * 1024, 'a'), 200, ""},
        {"health", "GET", "/health", "", 200, ""},
        {"query string ignored", "POST", "/webservice11.asmx/wsMain?x=1", encodeForm(c.form("wsMain", "")),
         200, ""},
    };
    for (const Case& k : cases) {
        Connection conn(port());
        Response r = conn.request(k.method, k.target, k.body);
        EXPECT_EQ(r.status, k.status) << k.name;
        EXPECT_EQ(r.header("allow"), k.allow) << k.name;
    }
    Connection conn(port());
    EXPECT_EQ(conn.request("GET", "/health").body, "ok\n");

    // A chunked body has no length to refuse up front: it is cut off where it passes the limit.
    Connection chunked(port());
    char size[16];
    std::snprintf(size, sizeof size, "%x", 17 * 1024);
    ASSERT_TRUE(chunked.sendRaw(
        "POST /webservice11.asmx/wsMain HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
        std::string(size) + "\r\n" + std::string(17 * 1024, 'a') + "\r\n0\r\n\r\n"));
    EXPECT_EQ(chunked.readResponse().status, 413);
}

TEST_F(ServerHttp, KeepAliveServesManyRequestsOnOneConnection) {
    Client c = device("keepalive");
    Connection conn(port());
    for (int i = 0; i < 5; ++i) {
        Response r = conn.request("POST", "/webservice11.asmx/wsMain", encodeForm(c.form("wsMain", "")));
        ASSERT_EQ(r.status, 200) << i;
        EXPECT_EQ(errCode(r.json()), "") << i;
    }
    // Two requests sent at once are answered in order.
    std::string one = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";
    std::string two = "GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_TRUE(conn.sendRaw(one + two));
    EXPECT_EQ(conn.readResponse().status, 200);
    EXPECT_EQ(conn.readResponse().status, 404);
}

TEST_F(ServerHttp, MetricsCountRequestsByOperationAndResult) {
    Client c = device("metrics");
    for (int i = 0; i < 3; ++i)
        main(c);
    Client wrong = c;
    wrong.secret = "nothing";
    main(wrong);
    Connection(port()).request("GET", "/nowhere");
    std::string text = Connection(port()).request("GET", "/metrics").body;
    auto line = [&](const std::string& labels) {
        std::string head = "quindle_requests_total{" + labels + "} ";
        size_t at = text.find(head);
        return at == std::string::npos
                   ? std::string("missing")
                   : text.substr(at + head.size(), text.find('\n', at) - at - head.size());
    };
    EXPECT_EQ(line("operation=\"wsMain\",status=\"200\",result=\"ok\""), "3") << text;
    EXPECT_EQ(line("operation=\"wsMain\",status=\"200\",result=\"key\""), "1");
    EXPECT_EQ(line("operation=\"other\",status=\"404\",result=\"-\""), "1");
    EXPECT_NE(text.find("quindle_request_seconds_count{operation=\"wsMain\",status=\"200\",result=\"ok\"} 3"),
              std::string::npos);
    EXPECT_NE(text.find("le=\"+Inf\"} 3"), std::string::npos);
}

TEST_F(ServerHttp, SlowClientsAreCutOff) {
    s.server.stop();
    s.config.headerTimeoutSeconds = 0.2;
    s.config.bodyTimeoutSeconds = 0.2;
    s.config.idleTimeoutSeconds = 0.2;
    ASSERT_TRUE(s.start()) << s.error;
    struct Case {
        const char* name;
        std::string sent;
    };
    const Case cases[] = {
        {"nothing sent", ""},
        {"half a header", "POST /webservice11.asmx/wsMain HTTP/1.1\r\nHost: x\r\n"},
        {"half a body",
         "POST /webservice11.asmx/wsMain HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nuuid="},
    };
    for (const Case& k : cases) {
        Connection conn(port());
        ASSERT_TRUE(conn.sendRaw(k.sent));
        EXPECT_TRUE(conn.closedByServer()) << k.name;
    }
}

TEST(ServerVersion, OldClientsAreAskedToUpdate) {
    RunningServer s;
    s.config.minVersion = "1.2.0";
    ASSERT_TRUE(s.start()) << s.error;
    struct Case {
        const char* version;
        const char* lang;
        server::Language language;
        bool update;
    };
    const Case cases[] = {
        {"1.1.9", "English", server::Language::english, true},
        {"1.0", "Greek", server::Language::greek, true},
        {"", "Turkish", server::Language::turkish, true},
        {"1.2.0", "English", server::Language::english, false},
        {"1.10", "English", server::Language::english, false},
    };
    for (const Case& k : cases) {
        Client c = device("old-client");
        c.version = k.version;
        c.lang = k.lang;
        for (const char* op : {"wsMain", "wsNewChar"}) {
            qe::Json e = call(s.port(), c, op, std::string(op) == "wsMain" ? "" : "4",
                              std::string(op) == "wsMain" ? Fields{} : Fields{{"id", "4"}});
            EXPECT_EQ(errCode(e), k.update ? "99" : "") << k.version << " " << op;
            if (k.update) {
                EXPECT_EQ(e["error"]["btnText"], text(k.language, "update_button"));
                EXPECT_EQ(e["error"]["message"], text(k.language, "update_message"));
                EXPECT_FALSE(e["error"]["btnText"].get<std::string>().empty());
            }
        }
    }
}

TEST(ServerRestart, PlayersSurviveARestartOnTheSameData) {
    TempDir dir;
    TestDatabase database;
    ASSERT_EQ(database.error, "");
    server::ServerConfig config;
    config.port = 0;
    config.dataDir = dir.path;
    config.database = database.url;
    config.threads = 1;
    config.logRequests = false;
    Client c = device("survivor");
    qe::Json before;
    {
        server::EmbeddedServer first;
        std::string error;
        ASSERT_TRUE(first.start(config, error)) << error;
        ASSERT_EQ(errCode(call(first.port(), c, "wsSettings", "Stayer", {{"nusername", "Stayer"}})), "");
        ASSERT_EQ(errCode(call(first.port(), c, "wsNewChar", "21", {{"id", "21"}})), "");
        before = call(first.port(), c, "wsMain", "")["data"];
    }
    server::EmbeddedServer second;
    std::string error;
    ASSERT_TRUE(second.start(config, error)) << error;
    qe::Json after = call(second.port(), c, "wsMain", "")["data"];
    EXPECT_EQ(after, before);
    EXPECT_EQ(after["username"], "Stayer");
    EXPECT_EQ(after["userChar"], 21);
    EXPECT_EQ(after["uChanged"], true);
    EXPECT_EQ(second.service()->db->schemaVersion(), server::db::migrations().back().version);
    EXPECT_STREQ(second.service()->db->name(), database.postgres() ? "postgresql" : "sqlite");
}

TEST(ServerEmbedded, StartsOnLoopbackAndStops) {
    TempDir dir;
    server::EmbeddedServer embedded;
    std::string error;
    ASSERT_TRUE(embedded.start(dir.path, error)) << error;
    EXPECT_GT(embedded.port(), 0);
    EXPECT_EQ(embedded.baseUrl(),
              "http://127.0.0.1:" + std::to_string(embedded.port()) + "/webservice11.asmx/");
    EXPECT_EQ(Connection(embedded.port()).request("GET", "/health").status, 200);
    int port = embedded.port();
    embedded.stop();
    EXPECT_FALSE(embedded.running());
    EXPECT_FALSE(Connection(port).connected());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.path) / "quindle.sqlite"));
}

TEST(ServerEmbedded, RefusesWhatItCannotOpen) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string database;
        std::string contentDir;
        std::string errorPart;
    };
    const Case cases[] = {
        {"PostgreSQL nobody listens for", "postgresql://quser:hunter2@127.0.0.1:1/quindle", "",
         "cannot connect to the database postgresql://quser@127.0.0.1:1/quindle: "},
        {"a folder as database", dir.path, "", "cannot open the database"},
        {"no dictionaries", "", dir.path, "server/i18n/en.po: cannot open the file"},
    };
    for (const Case& k : cases) {
        server::ServerConfig config;
        config.port = 0;
        config.dataDir = dir.path;
        config.database = k.database;
        config.contentDir = k.contentDir;
        server::EmbeddedServer e;
        std::string error;
        EXPECT_FALSE(e.start(config, error)) << k.name;
        EXPECT_NE(error.find(k.errorPart), std::string::npos) << k.name << ": " << error;
        EXPECT_EQ(error.find("hunter2"), std::string::npos) << "a password is never told: " << error;
    }
}

TEST(ServerDictionaries, EveryLanguageHasEveryText) {
    server::Dictionary d;
    std::string error;
    ASSERT_TRUE(d.load(contentI18n(), error)) << error; // a missing key is a load error
    for (const char* key :
         {"error", "refuse_form", "refuse_key", "refuse_number", "refuse_missing", "refuse_busy",
          "update_title", "update_message", "update_button", "avatar_refused", "avatar_done", "name_length",
          "name_characters", "name_taken", "name_changed", "name_done"})
        for (int l = 0; l < server::languageCount; ++l)
            EXPECT_NE(d.text(static_cast<server::Language>(l), key), key) << key << " in " << l;
}

TEST_F(ServerHttp, RacingRequestsAgreeOnOneOutcome) {
    constexpr int racers = 8;
    // One new device asking from many connections at once is still one player.
    std::vector<long long> ids(racers);
    std::vector<std::thread> threads;
    for (int i = 0; i < racers; ++i)
        threads.emplace_back([&, i] {
            qe::Json e = main(device("racing-device"));
            ids[static_cast<size_t>(i)] = e["data"].value("id", -1LL);
        });
    for (auto& t : threads)
        t.join();
    threads.clear();
    for (long long id : ids)
        EXPECT_EQ(id, ids[0]);
    EXPECT_GT(ids[0], 0);

    // Many players wanting one name: exactly one gets it, the others are told it is taken.
    std::vector<std::string> codes(racers);
    for (int i = 0; i < racers; ++i)
        threads.emplace_back([&, i] {
            codes[static_cast<size_t>(i)] = errCode(rename(device("racer-" + std::to_string(i)), "OnlyOne"));
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), ""), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "name_taken"), racers - 1);
}
