// One game per data directory: the lock itself, and two real game processes on one folder.
#include "platform/file/DataDirLock.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(DataDirLock, OneHolderAtATimeAndTheFolderIsMadeForIt) {
    fs::path dir = qetest::tempDir("lock");
    std::string data = (dir / "a" / "b").string(); // not there yet
    std::string error;
    qe::DataDirLock first, second;
    ASSERT_EQ(first.acquire(data, error), qe::DataDirLock::Result::Locked) << error;
    EXPECT_TRUE(fs::is_regular_file(fs::path(data) / qe::DataDirLock::fileName));
    // A lock of its own open file: a second holder in the same process is refused too.
    EXPECT_EQ(second.acquire(data, error), qe::DataDirLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(data, error), qe::DataDirLock::Result::Locked) << error;
    fs::remove_all(dir);
}

TEST(DataDirLock, AFolderThatCannotBeUsedSaysWhy) {
    fs::path dir = qetest::tempDir("lock");
    std::string file = qetest::writeFile(dir.string(), "plain", "x");
    fs::create_directories(dir / "planted");
    fs::create_symlink(dir / "plain", dir / "planted" / qe::DataDirLock::fileName);
    struct Case {
        std::string data;
        std::string why;
    };
    for (const Case& c : {Case{file + "/data", "Not a directory"},
                          Case{(dir / "planted").string(), "Too many levels of symbolic links"}}) {
        qe::DataDirLock lock;
        std::string error;
        EXPECT_EQ(lock.acquire(c.data, error), qe::DataDirLock::Result::Failed) << c.data;
        EXPECT_EQ(error, c.why) << c.data;
        EXPECT_FALSE(lock.held());
    }
    fs::remove_all(dir);
}

#ifdef QUINDLE_BINARY
namespace {

struct Ran {
    int code = -1;
    std::string err;
};

Ran runGame(const std::string& args) {
    Ran r;
    std::string cmd = std::string(QUINDLE_BINARY) + " " + args + " 2>&1 >/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        r.err.append(buf, n);
    int status = ::pclose(p);
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
    return r;
}

} // namespace
#endif

TEST(DataDirLock, ASecondGameOnTheSameFolderSaysSoAndLeavesTheFilesAlone) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
    fs::path dir = qetest::tempDir("lock-games");
    std::string data = (dir / "data").string();
    std::string common =
        std::string(" --headless --seed 3 --content ") + QUINDLE_SOURCE_CONTENT + " --data-dir " + data;
    // The first game plays on (a long run, ended by the test).
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        std::freopen("/dev/null", "w", stderr);
        ::execl(QUINDLE_BINARY, QUINDLE_BINARY, "--headless", "--seed", "3", "--content",
                QUINDLE_SOURCE_CONTENT, "--data-dir", data.c_str(), "--seconds", "1000000",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Wait until it holds the folder (and has counted its launch).
    qe::DataDirLock probe;
    std::string error;
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        held = probe.acquire(data, error) == qe::DataDirLock::Result::HeldElsewhere;
        if (!held) probe.release();
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(held);
    for (int i = 0; i < 500 && !fs::exists(fs::path(data) / "settings.json"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Held still, so what it holds on disk can only change by the second game's hand.
    ::kill(first, SIGSTOP);
    std::string before;
    {
        std::ifstream in(fs::path(data) / "settings.json");
        before.assign(std::istreambuf_iterator<char>(in), {});
    }

    Ran second = runGame(common + " --seconds 3");
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.err,
              "quindle: another quindle is already running with the data directory " + data + "\n");

    // The first game's files are as it left them.
    std::string after;
    {
        std::ifstream in(fs::path(data) / "settings.json");
        after.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(after, before);
    EXPECT_TRUE(nlohmann::json::parse(after, nullptr, false).is_object()) << after;

    // However the first ends, the folder is free again: the kernel drops the lock with the process.
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    Ran third = runGame(common + " --seconds 3");
    EXPECT_EQ(third.code, 0) << third.err;
    fs::remove_all(dir);
#endif
}
