// The load benchmark's body generator (bench/server/bodies.py) against a real server: the bodies it
// writes for wrk must be requests the service accepts, for as many devices as it was asked for.
#include "ServerClient.h"

#include "server/Form.h"
#include "server/Service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sys/wait.h>

using namespace servertest;

namespace {

std::string benchDir() {
    return std::string(QUINDLE_TEST_FIXTURES) + "/../../bench/server";
}

struct Line {
    std::string operation;
    std::string body;
};

std::vector<Line> readLines(const std::string& path) {
    std::vector<Line> lines;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        size_t tab = text.find('\t');
        lines.push_back(tab == std::string::npos ? Line{text, ""}
                                                 : Line{text.substr(0, tab), text.substr(tab + 1)});
    }
    return lines;
}

} // namespace

TEST(ServerLoadBodies, GeneratedRequestsAreAccepted) {
    RunningServer s;
    ASSERT_TRUE(s.start()) << s.error;
    TempDir out;
    std::string command = "QUINDLE_SERVER_SECRET='" + std::string(QUINDLE_WS_SECRET) + "' python3 " +
                          benchDir() + "/bodies.py --server http://127.0.0.1:" + std::to_string(s.port()) +
                          " --mix " + benchDir() + "/mix.json --out " + out.path +
                          " --players 3 --requests 40 --check 5 --seed 7 2>" + out.path + "/log";
    int status = std::system(command.c_str());
    std::ifstream logFile(out.path + "/log");
    std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

    for (const char* file : {"mix.txt", "wsmain.txt"}) {
        std::vector<Line> lines = readLines(out.path + "/" + file);
        ASSERT_EQ(lines.size(), 40u) << file;
        std::set<std::string> devices;
        for (const Line& line : lines) {
            server::Form form;
            ASSERT_EQ(server::parseForm(line.body, form), server::FormProblem::none) << line.body;
            devices.insert(form.value("uuid"));
            // Sent again here, not by the generator: each is answered with an envelope, and no
            // refusal says the request itself was malformed or badly signed.
            Response r = post(s.port(), line.operation, line.body);
            ASSERT_EQ(r.status, 200) << file << ": " << line.operation;
            std::string code = errCode(r.json());
            for (const char* broken : {"form", "key", "missing", "number", "not an envelope"})
                EXPECT_NE(code, broken) << file << ": " << line.operation << " " << line.body;
        }
        EXPECT_LE(devices.size(), 3u) << file;
        EXPECT_GE(devices.size(), 2u) << file << ": the requests are spread over the devices";
    }
    EXPECT_TRUE(s.server.service()->metrics.count("wsMain", 200, "ok") >= 3 + 40)
        << "the devices were made first";
}
