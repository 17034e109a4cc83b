// The quindle-server program itself: its command line, the address line on stdout, the request log,
// and a clean stop on SIGTERM that still answers the request in flight.
#include "ServerClient.h"
#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

using namespace servertest;

TEST(ServerProgram, InformationAndRefusedSettings) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string stdoutPart;
        std::string stderrPart;
    };
    const Case cases[] = {
        {{"--help"}, 0, "--listen ADDR:PORT", ""},
        {{"--version"}, 0, "quindle-server ", ""},
        {{"--database", "postgresql://quser:hunter2@127.0.0.1:1/quindle", "--listen", "127.0.0.1:0"},
         1,
         "",
         "cannot connect to the database postgresql://quser@127.0.0.1:1/quindle"},
        {{"--listen", "nowhere"}, 2, "", "--listen takes ADDR:PORT"},
        {{"--listen", "256.1.1.1:0"}, 1, "", "'256.1.1.1' is not an IP address"},
    };
    TempDir dir; // nothing a case starts writes into the working folder
    for (const Case& k : cases) {
        std::vector<std::string> args = k.args;
        args.insert(args.end(), {"--data-dir", dir.path});
        ServerProcess p(args);
        int code = p.exitCode();
        EXPECT_EQ(code, k.code) << k.args[0];
        EXPECT_NE(p.restOfStdout().find(k.stdoutPart), std::string::npos) << k.args[0];
        EXPECT_NE(p.stderrText().find(k.stderrPart), std::string::npos)
            << k.args[0] << ": " << p.stderrText();
        EXPECT_EQ(p.stderrText().find("hunter2"), std::string::npos) << "a password is never logged";
    }
}

TEST(ServerProgram, ServesAndDrainsOnSigterm) {
    TempDir dir;
    std::string secretPath = dir.path + "/secret";
    std::ofstream(secretPath) << "s3cr3tX\n";
    std::string eventsPath = dir.path + "/events.json";
    std::ofstream(eventsPath) << R"({"maxScorePerGame": 1, "maxShotsPerGame": 1, "events": []})";
    ServerProcess p({"--listen", "127.0.0.1:0", "--data-dir", dir.path + "/data", "--secret-file", secretPath,
                     "--threads", "2", "--events", eventsPath});
    std::string address = p.firstLine();
    ASSERT_EQ(address.rfind("127.0.0.1:", 0), 0u) << address << p.stderrText();
    int port = portOf(address);
    ASSERT_GT(port, 0);

    Client c;
    c.uuid = "program-device";
    c.secret = "s3cr3tX";
    std::string key = qe::md5Hex(c.uuid + c.secret + "wsMain");
    EXPECT_EQ(errCode(call(port, c, "wsMain", "")), "");
    Client development = c;
    development.secret = QUINDLE_WS_SECRET;
    EXPECT_EQ(errCode(call(port, development, "wsMain", "")), "key")
        << "the file's secret replaces the default";

    // A request whose header is in and whose body is not: SIGTERM lets it finish and answers it.
    Connection inFlight(port);
    std::string body = encodeForm(c.form("wsMain", ""));
    ASSERT_TRUE(
        inFlight.sendRaw("POST /webservice11.asmx/wsMain HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n"
                         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n"));
    ASSERT_EQ(inFlight.readResponse().status, 100);
    Connection idle(port);
    ASSERT_EQ(idle.request("GET", "/health").status, 200);
    p.signal(SIGTERM);
    ASSERT_TRUE(p.waitForStderr("SIGTERM received")) << p.stderrText();
    ASSERT_TRUE(inFlight.sendRaw(body));
    Response answered = inFlight.readResponse();
    EXPECT_EQ(answered.status, 200);
    EXPECT_EQ(errCode(answered.json()), "");
    EXPECT_EQ(answered.header("connection"), "close");
    EXPECT_TRUE(idle.closedByServer());
    EXPECT_EQ(p.exitCode(), 0) << p.stderrText();

    const std::string& log = p.stderrText();
    EXPECT_NE(log.find("{\"op\":\"wsMain\",\"status\":200,\"result\":\"ok\",\"ms\":"), std::string::npos)
        << log;
    EXPECT_NE(log.find("{\"op\":\"wsMain\",\"status\":200,\"result\":\"key\""), std::string::npos) << log;
    EXPECT_NE(log.find("quindle-server: stopped"), std::string::npos) << log;
    EXPECT_EQ(log.find("s3cr3tX"), std::string::npos) << "the secret is never logged";
    EXPECT_EQ(log.find(key), std::string::npos) << "nor the request key";
    EXPECT_EQ(log.find("program-device"), std::string::npos) << "nor the device";
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/data/quindle.sqlite"));
}

TEST(ServerProgram, SecretFromTheEnvironment) {
    TempDir dir;
    setenv("QUINDLE_SERVER_SECRET", "envSec7", 1);
    ServerProcess p({"--listen", "127.0.0.1:0", "--data-dir", dir.path, "--quiet"});
    unsetenv("QUINDLE_SERVER_SECRET");
    int port = portOf(p.firstLine());
    ASSERT_GT(port, 0) << p.stderrText();
    Client c;
    c.secret = "envSec7";
    EXPECT_EQ(errCode(call(port, c, "wsMain", "")), "");
    p.signal(SIGINT);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.stderrText().find("{\"op\""), std::string::npos) << "--quiet logs no requests";
}
