/*
 * Drives an HTTP client against a small test server and checks the results, the ids and the bytes
 * that reach the wire. A test that sends something follows one path: post hands back an id,
 * pollUntil keeps calling poll so the transfer can advance, and result is read by that id once the
 * awaited condition holds. The decoding helpers turn a received body back into fields, so the
 * encoder is judged by code that shares nothing with it. Tests that end a transfer early use a
 * server that stays silent, and first wait until it has a request on record.
 */
#include "platform/net/HttpClient.h"
#include "support/TinyHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using qe::FormFields;
using qe::HttpClient;
using qe::HttpTimeouts;
using qe::RequestId;

namespace {

using Behaviour = qetest::TinyBehaviour;
using qetest::ReceivedRequest;
using qetest::TinyServer;

// Polls the client the way a frame loop would until the condition holds; capped so a hang fails
// the test instead of stalling it.
template <class Condition> bool pollUntil(HttpClient& client, Condition condition) {
    // A steady clock keeps the cap at 20 seconds even if the system time is changed during the
    // run.
    const auto cap = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < cap) {
        // Polling comes before the check, so the condition sees the state this round produced, and
        // a transfer can finish without the caller having polled before.
        client.poll();
        if (condition()) return true;
        std::this_thread::sleep_for(1ms);
    }
    // The cap ran out. Callers wrap the call in an assertion, so false becomes a test failure
    // there.
    return false;
}

bool waitDone(HttpClient& client, RequestId id) {
    return pollUntil(client, [&] { return client.isDone(id); });
}

// Decodes with the rules of a form decoder, independent of the encoder under test: '+' is a space.
std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            // Two hex digits become one byte: "%CE" gives 206, the first half of a Greek letter in
            // UTF-8. An escape cut short at the end, such as "a%2", fails the length check above
            // and is copied as it stands. Digits that are not hex make stoi throw, which fails the
            // test.
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

FormFields formDecode(const std::string& body) {
    FormFields fields;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        // The last pair has no '&' behind it and runs to the end of the body.
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        std::size_t eq = pair.find('=');
        // The pair is split before it is decoded, so separators inside a name or value survive:
        // "a%26b=c%3Dd" becomes the name "a&b" with the value "c=d". Without an '=' the whole pair
        // is the name and the value is empty.
        fields.emplace_back(percentDecode(pair.substr(0, eq)),
                            eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1)));
        // After the last pair this lands one past the end and stops the loop. A trailing '&' adds
        // no empty pair: for "a=b&" the next start is 4, which is the size.
        start = end + 1;
    }
    return fields;
}

const FormFields kSimpleForm{{"uuid", "abc"}, {"mobile", "AND"}};

} // namespace

TEST(HttpClient, ResolvesNamesOffTheMainThread) {
    EXPECT_TRUE(HttpClient::hasAsyncResolver());
}

TEST(HttpClient, ReportsEachServerBehaviour) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        int status;
        std::string body;
        HttpTimeouts timeouts;
        const char* scheme;
        bool ok;
        long expectStatus;
        const char* errorHas; // a fragment the error must contain; "" when it only must be non-empty
    };
    // Rows that need another limit spell out their own set. The row that never answers lowers the
    // last number from 10 to 2, and the dripping row changes the middle two, so that each ends by
    // the limit it is about and well within the 20 second cap.
    const HttpTimeouts quick{2, 1, 30, 10};
    const std::vector<Case> cases{
        {"200 with body", Behaviour::Reply, 200, "{\"data\":\"Καλή τύχη\"}", quick, "http", true, 200,
         nullptr},
        {"204 without body", Behaviour::Reply, 204, "", quick, "http", true, 204, nullptr},
        {"399 is still success", Behaviour::Reply, 399, "edge", quick, "http", true, 399, nullptr},
        {"400 is failure", Behaviour::Reply, 400, "bad", quick, "http", false, 400, "400"},
        {"404 keeps the body", Behaviour::Reply, 404, "not here", quick, "http", false, 404, "404"},
        {"500 with JSON body", Behaviour::Reply, 500, "{\"error\":{}}", quick, "http", false, 500, "500"},
        {"connection refused", Behaviour::Refuse, 0, "", quick, "http", false, 0, ""},
        {"never answers", Behaviour::Silent, 0, "", {2, 1, 30, 2}, "http", false, 0, "timed out"},
        {"drips a byte a second", Behaviour::Drip, 0, "", {2, 100, 2, 30}, "http", false, 200, "slow"},
        {"TLS to a plain server", Behaviour::ReplyAtOnce, 200, "plain", quick, "https", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the client, so the client is destroyed first while the server still
        // exists.
        TinyServer server(c.behaviour, c.status, c.body);
        ASSERT_NE(server.port(), 0);
        HttpClient client(c.timeouts);
        RequestId id = client.post(server.url(c.scheme), kSimpleForm);
        ASSERT_TRUE(waitDone(client, id));
        const qe::HttpResult* r = client.result(id);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->done);
        EXPECT_EQ(r->ok, c.ok);
        EXPECT_EQ(r->status, c.expectStatus);
        // A finished request no longer counts as pending, although its result can still be read.
        EXPECT_EQ(client.pending(), 0);
        if (c.ok) {
            EXPECT_EQ(r->body, c.body);
            EXPECT_EQ(r->error, "");
        } else {
            EXPECT_NE(r->error, "");
            // An empty fragment is found in any string, so rows that carry "" are decided by the
            // non-empty check above.
            if (c.errorHas) {
                EXPECT_NE(r->error.find(c.errorHas), std::string::npos) << r->error;
            }
            // The dripping row fails with status 200 after part of an answer, so its body is left
            // unchecked. From 400 up the full answer arrived and its body must survive the
            // failure.
            if (c.expectStatus >= 400) {
                EXPECT_EQ(r->body, c.body);
            }
        }
    }
}

TEST(HttpClient, FailsUrlsItCannotPostTo) {
    for (const char* url : {"", "http://", "ftp://127.0.0.1:9/ws", "file:///etc/hostname"}) {
        SCOPED_TRACE(url);
        HttpClient client;
        // A URL that cannot be used still gets an id, and the failure arrives through the result
        // like that of a transfer.
        RequestId id = client.post(url, kSimpleForm);
        ASSERT_TRUE(waitDone(client, id));
        EXPECT_FALSE(client.result(id)->ok);
        EXPECT_NE(client.result(id)->error, "");
        // For the file URL this shows that no local file content comes back as an answer.
        EXPECT_EQ(client.result(id)->body, "");
    }
}

TEST(HttpClient, PostsFormEncodedUtf8WithoutExpect) {
    // Above a megabyte libcurl would announce "Expect: 100-continue" unless told not to.
    const std::string large(1100 * 1024, 'q');
    // The fields carry the characters that separate pairs, names and values, plus an empty value
    // and an empty name. The large one is 1,126,400 bytes, past the 1,048,576 of a megabyte.
    const FormFields fields{{"greeting", "Καλή τύχη"}, {"a&b", "c=d"},  {"sum", "1+1 = 2"}, {"empty", ""},
                            {"", "no name"},           {"large", large}};
    TinyServer server(Behaviour::Reply, 200, "ok");
    HttpClient client;
    RequestId id = client.post(server.url(), fields);
    ASSERT_TRUE(waitDone(client, id));
    EXPECT_TRUE(client.result(id)->ok) << client.result(id)->error;
    server.stop();

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const ReceivedRequest& got = requests[0];
    EXPECT_EQ(got.requestLine, "POST /ws HTTP/1.1");
    EXPECT_FALSE(got.header("expect").has_value());
    ASSERT_TRUE(got.header("content-type").has_value());
    // Finding the text at position 0 is a prefix test, which leaves room for a parameter such as a
    // charset.
    EXPECT_EQ(got.header("content-type")->rfind("application/x-www-form-urlencoded", 0), 0u);
    EXPECT_EQ(got.header("content-length"), std::to_string(got.body.size()));

    EXPECT_EQ(formDecode(got.body), fields);
    // The decoder reads both '+' and "%20" as a space, so the comparison above cannot tell them
    // apart. This check and the next one pin the escaped form.
    EXPECT_EQ(got.body.find(' '), std::string::npos);
    EXPECT_EQ(got.body.find('+'), std::string::npos);
    EXPECT_EQ(got.body.rfind("greeting=%CE%9A%CE%B1%CE%BB%CE%AE%20%CF%84%CF%8D%CF%87%CE%B7&", 0), 0u);
}

TEST(HttpClient, FormEncodeKeepsOrderAndEscapesReservedBytes) {
    struct Case {
        FormFields fields;
        std::string expected;
    };
    // The expected text is exact, so order and the choice of escapes both count: "c&d=e+f" must
    // become "c%26d%3De%2Bf". The last row gives its length of 3 explicitly, because a plain
    // literal would end at the zero byte and leave just "a".
    const std::vector<Case> cases{
        {{}, ""},
        {{{"a", "b"}}, "a=b"},
        {{{"k", ""}}, "k="},
        {{{"z", "1"}, {"a", "2"}, {"m", "3"}}, "z=1&a=2&m=3"},
        {{{"a b", "c&d=e+f"}}, "a%20b=c%26d%3De%2Bf"},
        {{{"safe", "AZaz09-._~"}}, "safe=AZaz09-._~"},
        {{{"ı", "İş"}}, "%C4%B1=%C4%B0%C5%9F"},
        {{{"nul", std::string("a\0b", 3)}}, "nul=a%00b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(HttpClient::formEncode(c.fields), c.expected);
    }
}

TEST(HttpClient, RunsSeveralRequestsAtOnce) {
    TinyServer server(Behaviour::Reply, 200, "fine");
    HttpClient client;
    std::vector<RequestId> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(client.post(server.url(), {{"n", std::to_string(i)}}));
    // Nothing has been polled yet, so the four requests must count as pending from the moment they
    // are posted.
    EXPECT_EQ(client.pending(), 4);
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_NE(ids[i], ids[i - 1]);

    ASSERT_TRUE(pollUntil(client, [&] { return client.pending() == 0; }));
    for (RequestId id : ids) {
        ASSERT_NE(client.result(id), nullptr);
        EXPECT_TRUE(client.result(id)->ok) << client.result(id)->error;
        EXPECT_EQ(client.result(id)->body, "fine");
        client.release(id);
        EXPECT_EQ(client.result(id), nullptr);
    }
    server.stop();

    std::vector<std::string> bodies;
    for (const auto& r : server.requests())
        bodies.push_back(r.body);
    // Requests that run side by side may reach the server in any order, so the bodies are sorted
    // before they are compared.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"n=0", "n=1", "n=2", "n=3"}));
}

TEST(HttpClient, CancelEndsATransferInFlight) {
    TinyServer server(Behaviour::Silent);
    HttpClient client;
    RequestId id = client.post(server.url(), kSimpleForm);
    // Waiting until the server holds the request makes sure the cancel meets a transfer that is
    // under way, not one still connecting.
    ASSERT_TRUE(pollUntil(client, [&] { return !server.requests().empty(); }));
    EXPECT_FALSE(client.isDone(id));
    EXPECT_EQ(client.pending(), 1);

    client.cancel(id);
    // Checked without another poll: a cancel must take effect before it returns.
    EXPECT_TRUE(client.isDone(id));
    EXPECT_EQ(client.pending(), 0);
    ASSERT_NE(client.result(id), nullptr);
    EXPECT_FALSE(client.result(id)->ok);
    EXPECT_EQ(client.result(id)->error, "cancelled");
    ASSERT_TRUE(pollUntil(client, [&] { return server.clientClosed(); }));

    client.cancel(id); // a second cancel changes nothing
    EXPECT_EQ(client.result(id)->error, "cancelled");
    client.release(id);
    EXPECT_EQ(client.result(id), nullptr);
    EXPECT_TRUE(client.isDone(id)); // a forgotten id never leaves a waiter hanging
}

TEST(HttpClient, UnknownIdsAreHarmless) {
    HttpClient client;
    EXPECT_EQ(client.result(0), nullptr);
    EXPECT_EQ(client.result(777), nullptr);
    EXPECT_TRUE(client.isDone(777));
    client.cancel(777);
    client.release(777);
    client.poll();
    EXPECT_EQ(client.pending(), 0);
}

TEST(HttpClient, ReleaseAbortsATransferInFlight) {
    TinyServer server(Behaviour::Silent);
    HttpClient client;
    RequestId id = client.post(server.url(), kSimpleForm);
    ASSERT_TRUE(pollUntil(client, [&] { return !server.requests().empty(); }));
    // Unlike cancel, which leaves a readable "cancelled" result, release on an unfinished request
    // leaves no result at all.
    client.release(id);
    EXPECT_EQ(client.result(id), nullptr);
    EXPECT_EQ(client.pending(), 0);
    ASSERT_TRUE(pollUntil(client, [&] { return server.clientClosed(); }));
}

TEST(HttpClient, DestructorClosesTransfersInFlight) {
    TinyServer server(Behaviour::Silent);
    auto client = std::make_unique<HttpClient>();
    client->post(server.url(), kSimpleForm);
    client->post(server.url(), kSimpleForm);
    ASSERT_TRUE(pollUntil(*client, [&] { return !server.requests().empty(); }));
    // The destructor alone has to close the connections here, since nobody can poll this client
    // afterwards.
    client.reset();

    HttpClient idle; // only to drive the bounded wait below
    EXPECT_TRUE(pollUntil(idle, [&] { return server.clientClosed(); }));
}
