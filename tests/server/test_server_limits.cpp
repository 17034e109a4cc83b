// Rate limits: the token buckets on their own (on a clock the test gives), then a real server with
// small limits, flooded over HTTP, and waited on for real.
#include "ServerClient.h"

#include "server/RateLimit.h"
#include "server/ServerMain.h"
#include "server/Service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace servertest;

namespace {

// How many of `n` takes at time `now` pass.
int passes(server::RateLimit& r, const std::string& key, int n, double now) {
    int ok = 0;
    double retry = 0;
    for (int i = 0; i < n; ++i)
        ok += r.take(key, now, retry) ? 1 : 0;
    return ok;
}

} // namespace

TEST(ServerRateLimit, BurstThenRateAndRetryAfter) {
    server::RateLimit r;
    r.rate = 2;
    r.burst = 5;
    EXPECT_EQ(passes(r, "a", 8, 100), 5);
    double retry = 0;
    EXPECT_FALSE(r.take("a", 100, retry));
    EXPECT_DOUBLE_EQ(retry, 0.5); // one token at 2 a second
    EXPECT_EQ(passes(r, "b", 5, 100), 5) << "another key has a bucket of its own";

    struct Step {
        double at;
        int tried;
        int passed;
    };
    // From empty at t=100: two tokens a second, never more than the burst.
    const Step steps[] = {{100.25, 1, 0}, {100.5, 2, 1}, {101.5, 3, 2}, {111.5, 9, 5}};
    for (const Step& s : steps)
        EXPECT_EQ(passes(r, "a", s.tried, s.at), s.passed) << "at " << s.at;
    EXPECT_TRUE(r.take("a", 120, retry));
    EXPECT_EQ(retry, 0);
}

TEST(ServerRateLimit, OffWhenRateOrBurstIsZero) {
    for (auto [rate, burst] : {std::pair{0.0, 40.0}, std::pair{10.0, 0.0}}) {
        server::RateLimit r;
        r.rate = rate;
        r.burst = burst;
        EXPECT_EQ(passes(r, "a", 1000, 5), 1000);
        EXPECT_EQ(r.size(), 0u);
    }
}

TEST(ServerRateLimit, TableStaysBounded) {
    server::RateLimit r;
    r.rate = 1;
    r.burst = 10;
    // Idle keys go once they have refilled: after burst/rate seconds only the keys still spending stay.
    EXPECT_EQ(passes(r, "busy", 10, 0), 10);
    for (int i = 0; i < 100; ++i)
        passes(r, "idle-" + std::to_string(i), 1, 0);
    EXPECT_EQ(r.size(), 101u);
    for (int t = 1; t <= 30; ++t)
        passes(r, "busy", 1, t);
    EXPECT_EQ(r.size(), 1u);
    double retry = 0;
    EXPECT_FALSE(r.take("busy", 30, retry)) << "the spending key kept its empty bucket";

    // A flood of distinct keys all spending at once: never more than maxKeys held.
    server::RateLimit small;
    small.rate = 1;
    small.burst = 10;
    small.maxKeys = 160;
    for (int i = 0; i < 5000; ++i) {
        passes(small, "flood-" + std::to_string(i), 1, i * 0.001);
        ASSERT_LE(small.size(), small.maxKeys) << i;
    }
    EXPECT_GT(small.size(), small.maxKeys / 4) << "only the older keys are dropped";
}

TEST(ServerRateLimit, LimitsFromTheCommandLine) {
    struct Case {
        std::vector<const char*> args;
        double uuidRate, uuidBurst, addressRate, addressBurst;
        bool trustProxy;
    };
    const Case cases[] = {
        {{"quindle-server"}, 10, 40, 200, 400, false},
        {{"quindle-server", "--uuid-limit", "0.5/3", "--address-limit", "0", "--trust-proxy"},
         0.5,
         3,
         0,
         0,
         true},
        {{"quindle-server", "--uuid-limit", "0", "--address-limit", "1000/2000"}, 0, 0, 1000, 2000, false},
    };
    for (const Case& c : cases) {
        server::ServerConfig config;
        std::string action, error;
        ASSERT_TRUE(
            server::parseServerArgs(static_cast<int>(c.args.size()), c.args.data(), config, action, error))
            << error;
        EXPECT_EQ(config.uuidRate, c.uuidRate);
        EXPECT_EQ(config.uuidBurst, c.uuidBurst);
        EXPECT_EQ(config.addressRate, c.addressRate);
        EXPECT_EQ(config.addressBurst, c.addressBurst);
        EXPECT_EQ(config.trustProxy, c.trustProxy);
    }
    for (const char* bad : {"10", "10/", "/40", "-1/40", "10/0", "10/4.5", "ten/40", "10/40/2"}) {
        const char* argv[] = {"quindle-server", "--uuid-limit", bad};
        server::ServerConfig config;
        std::string action, error;
        EXPECT_FALSE(server::parseServerArgs(3, argv, config, action, error)) << bad;
        EXPECT_EQ(error,
                  "--uuid-limit takes RATE/BURST (for example 10/40) or 0, not '" + std::string(bad) + "'");
    }
}

namespace {

Client device(const std::string& uuid) {
    Client c;
    c.uuid = uuid;
    return c;
}

Response mainOf(int port, const Client& c) {
    return post(port, "wsMain", encodeForm(c.form("wsMain", "")));
}

// wsMain of `c` as if relayed by a proxy that saw the client at `forwardedFor`.
Response mainVia(Connection& conn, const Client& c, const std::string& forwardedFor) {
    std::string body = encodeForm(c.form("wsMain", ""));
    if (!conn.sendRaw(
            "POST /webservice11.asmx/wsMain HTTP/1.1\r\nHost: x\r\nX-Forwarded-For: " + forwardedFor +
            "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body))
        return {};
    return conn.readResponse();
}

// The statuses of `n` wsMain requests of `c`, as a text like "200 200 429".
std::string statuses(int port, const Client& c, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? " " : "") + std::to_string(mainOf(port, c).status);
    return out;
}

} // namespace

TEST(ServerLimits, AFloodFromOneDeviceIsRefusedAfterItsBurst) {
    RunningServer s;
    s.config.uuidRate = 4;
    s.config.uuidBurst = 3;
    s.config.addressRate = 0;
    ASSERT_TRUE(s.start()) << s.error;
    Client flood = device("flood-device");
    EXPECT_EQ(statuses(s.port(), flood, 5), "200 200 200 429 429");
    Response refused = mainOf(s.port(), flood);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.header("retry-after"), "1");
    EXPECT_EQ(refused.header("content-type"), "text/plain; charset=utf-8");
    EXPECT_EQ(refused.body, "too many requests\n");

    EXPECT_EQ(statuses(s.port(), device("quiet-device"), 3), "200 200 200")
        << "another device is not affected";

    // Requests with a key that does not check out spend nothing: no forger can lock a device out.
    Client forger = device("quiet-2");
    forger.secret = "forged";
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(errCode(mainOf(s.port(), forger).json()), "key");
    EXPECT_EQ(statuses(s.port(), device("quiet-2"), 3), "200 200 200");

    // Four tokens a second: after half a second the flood has two again, and soon spends them.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(statuses(s.port(), flood, 2), "200 200");
    EXPECT_NE(statuses(s.port(), flood, 3).find("429"), std::string::npos);

    EXPECT_GE(s.server.service()->metrics.count("wsMain", 429, "uuid"), 4);
    std::string metrics = Connection(s.port()).request("GET", "/metrics").body;
    EXPECT_NE(metrics.find("quindle_requests_total{operation=\"wsMain\",status=\"429\",result=\"uuid\"} "),
              std::string::npos)
        << metrics;
}

TEST(ServerLimits, OneAddressIsLimitedWhateverDevicesItClaims) {
    RunningServer s;
    s.config.uuidRate = 0;
    s.config.addressRate = 2;
    s.config.addressBurst = 4;
    ASSERT_TRUE(s.start()) << s.error;
    // Four devices from 127.0.0.1 spend the address's burst; a proxy header is not believed.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mainOf(s.port(), device("d" + std::to_string(i))).status, 200) << i;
    Connection conn(s.port());
    Response r = mainVia(conn, device("d9"), "203.0.113.7");
    EXPECT_EQ(r.status, 429);
    EXPECT_EQ(r.header("retry-after"), "1");
    EXPECT_EQ(Connection(s.port()).request("GET", "/nowhere").status, 429) << "every path but the operators'";
    EXPECT_EQ(Connection(s.port()).request("GET", "/health").status, 200);
    EXPECT_EQ(Connection(s.port()).request("GET", "/metrics").status, 200);

    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(mainOf(s.port(), device("d0")).status, 200) << "the address has earned a token again";
}

TEST(ServerLimits, BehindAProxyTheForwardedAddressIsLimited) {
    RunningServer s;
    s.config.uuidRate = 0;
    s.config.addressRate = 0.5;
    s.config.addressBurst = 2;
    s.config.trustProxy = true;
    ASSERT_TRUE(s.start()) << s.error;
    Connection conn(s.port());
    struct Case {
        std::string forwardedFor;
        int status;
    };
    // The last address is the one the proxy saw; the ones before it are whatever the client wrote.
    // IPv6 clients count by their /64.
    const Case cases[] = {
        {"203.0.113.7", 200},          {"198.51.100.1, 203.0.113.7", 200}, {"192.0.2.99,203.0.113.7", 429},
        {"203.0.113.8", 200},          {"2001:db8:0:1::1", 200},           {"2001:db8:0:1::2", 200},
        {"2001:db8:0:1:ffff::3", 429}, {"2001:db8:0:2::1", 200},           {"::ffff:203.0.113.8", 200},
        {"203.0.113.8", 429},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mainVia(conn, device("proxied"), c.forwardedFor).status, c.status) << c.forwardedFor;
}
