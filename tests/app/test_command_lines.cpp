// The real binary's command lines, the game's and the bot's behind --bot: what they print, and the
// exit code of a command line they refuse (2, with the reason on stderr; never a crash).
#include "platform/device/Device.h"
#include "platform/headless/Options.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Ran {
    int code = -1; // the exit code; -1 when the program did not exit by itself
    std::string output;
};

Ran run(const std::string& args, const char* program = nullptr) {
    Ran r;
#ifdef QUINDLE_BINARY
    std::string cmd = std::string(program ? program : QUINDLE_BINARY) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        r.output.append(buf, n);
    int status = ::pclose(p);
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
#else
    (void)args, (void)program;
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

// Command lines the reader accepts but the program cannot run: each says why on stderr and exits with
// a code other than 0 (2 for what the command line asked, 1 for what the machine refused, 3 for a
// script that failed on the way), never starting on something else.
TEST(CommandLines, ARunThatCannotStartSaysWhyAndExitsNonZero) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
    namespace fs = std::filesystem;
    fs::path dir = qetest::tempDir("command-lines");
    std::string data = (dir / "data").string();
    std::string notADir = qetest::writeFile(dir.string(), "plain-file", "x");
    std::string huge = qetest::writeFile(dir.string(), "huge.txt", std::string((1 << 20) + 1, '#'));
    // A fresh data folder: the consent dialog is up over the menu.
    std::string covered = qetest::writeFile(dir.string(), "covered.txt", "wait 3\npress BtnShop\n");
    std::string coveredAction =
        qetest::writeFile(dir.string(), "covered-action.txt", "wait 3\npress @actionShopPanel:true\n");
    struct Case {
        std::string args;
        int code;
        std::string output; // the first line
    };
    const std::vector<Case> cases = {
        {"--headless --scene \"\"", 2, "quindle: --scene needs a build index or a scene file\n"},
        {"--headless --data-dir " + data + " --script " + dir.string(), 2,
         "quindle: cannot read script " + dir.string() + " (not a regular file)\n"},
        {"--headless --data-dir " + data + " --script /dev/zero", 2,
         "quindle: cannot read script /dev/zero (not a regular file)\n"},
        {"--headless --data-dir " + data + " --script " + huge, 2,
         "quindle: cannot read script " + huge + " (larger than 1048576 bytes)\n"},
        {"--headless --seconds 1 --data-dir " + notADir + "/data", 1,
         "quindle: cannot use the data directory " + notADir + "/data (Not a directory)\n"},
        {"--headless --data-dir " + data + " --script " + covered, 3,
         "quindle: script line 2: button 'BtnShop' is covered by 'QuindleServices/ConsentDialog'\n"},
        {"--headless --data-dir " + data + " --script " + coveredAction, 3,
         "quindle: script line 2: the button bound to 'actionShopPanel:true' is covered by "
         "'QuindleServices/ConsentDialog'\n"},
    };
    for (const Case& c : cases) {
        fs::remove_all(data); // every case on a fresh data folder
        Ran r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args;
        EXPECT_EQ(r.output.substr(0, r.output.find('\n') + 1), c.output) << c.args;
    }
    fs::remove_all(dir);
#endif
}

TEST(CommandLines, TheBotProgramPrintsItsHelpAndExitsCleanly) {
#ifndef QUINDLE_BOT_BINARY
    GTEST_SKIP() << "no quindle-bot binary in this build";
#else
    for (const char* help : {"--help", "-h"}) {
        Ran r = run(help, QUINDLE_BOT_BINARY);
        EXPECT_EQ(r.code, 0) << help;
        EXPECT_EQ(r.output, run("--bot --help").output) << help;
        EXPECT_EQ(r.output.rfind("usage: quindle-bot", 0), 0u) << r.output;
    }
#endif
}
