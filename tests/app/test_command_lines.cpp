// The real binary's command lines, the game's and the bot's behind --bot: what they print, and the
// exit code of a command line they refuse (2, with the reason on stderr; never a crash).
#include "platform/device/Device.h"
#include "platform/headless/Options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Ran {
    int code = -1; // the exit code; -1 when the program did not exit by itself
    std::string output;
};

Ran run(const std::string& args) {
    Ran r;
#ifdef QUINDLE_BINARY
    std::string cmd = std::string(QUINDLE_BINARY) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        r.output.append(buf, n);
    int status = ::pclose(p);
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
#else
    (void)args;
#endif
    return r;
}

} // namespace

TEST(CommandLines, HelpAndVersionPrintAndExitCleanly) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#endif
    for (const char* help : {"--help", "-h"}) {
        Ran r = run(help);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.output, qe::helpText());
    }
    Ran v = run("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.output, "quindle " + qe::applicationVersion() + "\n");
    Ran b = run("--bot --help");
    EXPECT_EQ(b.code, 0);
    EXPECT_EQ(b.output.rfind("usage: quindle-bot", 0), 0u) << b.output;
}

TEST(CommandLines, ARefusedCommandLineSaysWhyAndExitsWithTwo) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#endif
    struct Case {
        const char* args;
        const char* output; // the first line
    };
    for (const Case& c : std::vector<Case>{
             {"--frobnicate", "quindle: unknown argument '--frobnicate' (see --help)\n"},
             {"--headless --seconds", "quindle: --seconds needs a value\n"},
             {"--size 10x10", "quindle: --size needs WIDTHxHEIGHT, such as 540x960\n"},
             {"--dump x.json", "quindle: --seconds and --dump need --headless\n"},
             {"--server games.example.org", "quindle: --server needs an http:// or https:// address\n"},
             {"--bot --all --jobs none", "quindle-bot: bad value 'none' for --jobs\n"},
             {"--bot --scene", "quindle-bot: --scene needs a value\n"},
         }) {
        Ran r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_EQ(r.output.substr(0, r.output.find('\n') + 1), c.output) << c.args;
    }
}
