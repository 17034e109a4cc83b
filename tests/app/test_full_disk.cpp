// The real game on a full disk (a small tmpfs of its own): a save fails, the player is told in the
// game and on stderr, the game plays on, and what was saved before is kept as it was.
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

struct Ran {
    int code = -1;
    std::string err;
};

Ran runGame(const std::string& args) {
    Ran r;
#ifdef QUINDLE_BINARY
    std::string cmd = std::string(QUINDLE_BINARY) + " " + args + " 2>&1 >/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        r.err.append(buf, n);
    int status = ::pclose(p);
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
#else
    (void)args;
#endif
    return r;
}

// Fills the file system holding `dir` to the last byte.
void fill(const fs::path& dir) {
    int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    char block[1024] = {};
    for (std::size_t size = sizeof block; size > 0; size /= 2)
        while (::write(fd, block, size) == static_cast<ssize_t>(size)) {
        }
    ::close(fd);
}

// Unmounted however the test ends, so a failed check leaves no mount behind.
struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
};

} // namespace

TEST(FullDisk, AFailedSaveIsToldAndWhatWasSavedBeforeIsKept) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    fs::path dir = qetest::tempDir("full-disk");
    fs::path disk = dir / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    Unmount unmount{disk};
    fs::path data = disk / "data";
    qetest::writeFile(data.string(), "settings.json",
                      R"({"ADS_CONSENT": 1, "DIZUZAVIRUROVI1": 1, "RATEUS": 1, "GAMEBUCKS": 100000})");
    std::string buyFirst =
        qetest::writeFile(dir.string(), "first.txt", "wait 2.5\npress BtnShop\npress ShopItem00\n");
    std::string buySecond =
        qetest::writeFile(dir.string(), "second.txt", "wait 2.5\npress BtnShop\npress ShopItem01\nwait 1\n");
    std::string common = std::string(" --headless --seed 5 --content ") + QUINDLE_SOURCE_CONTENT +
                         " --data-dir " + data.string() + " --dump " + (dir / "dump.json").string() +
                         " --script ";

    Ran first = runGame(common + buyFirst);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string saved = readAll(data / "settings.json");
    ASSERT_EQ(nlohmann::json::parse(saved)["GAMEBUCKSSHOP"], "1-0-0-0-0-0-0-0-0-0-0-0-0-0-0");

    fill(disk);
    Ran second = runGame(common + buySecond);
    // The game plays on; the player hears of the failure once, not at every save that follows.
    EXPECT_EQ(second.code, 0) << second.err;
    const std::string told = "quindle: cannot write " + (data / "settings.json").string() +
                             " (No space left on device); changes are kept and saved again later\n";
    EXPECT_NE(second.err.find(told), std::string::npos) << second.err;
    EXPECT_EQ(second.err.find(told), second.err.rfind(told)) << second.err;
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir / "dump.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["settings"]["GAMEBUCKSSHOP"], "1-1-0-0-0-0-0-0-0-0-0-0-0-0-0"); // bought in the game
    ASSERT_EQ(dump["notices"].size(), 1u) << dump["notices"].dump();
    EXPECT_EQ(dump["notices"][0]["key"], "savefailed");
    std::string shown;
    for (auto& o : dump["objects"])
        if (o["path"] == "QuindleNotices/NoticeStrip/NoticeText") shown = o["text"];
    EXPECT_EQ(shown, "Your progress could not be saved. The game keeps it and tries again.");
    // Nothing already saved is lost: the file is the one the first run left, byte for byte.
    EXPECT_EQ(readAll(data / "settings.json"), saved);
    EXPECT_FALSE(fs::exists(data / "settings.json.tmp"));

    // With room again, the next save works.
    fs::remove(disk / "filler");
    Ran third = runGame(common + buySecond);
    EXPECT_EQ(third.code, 0) << third.err;
    EXPECT_EQ(third.err.find("cannot write"), std::string::npos) << third.err;
    EXPECT_EQ(nlohmann::json::parse(readAll(data / "settings.json"))["GAMEBUCKSSHOP"],
              "1-1-0-0-0-0-0-0-0-0-0-0-0-0-0");
    ::umount2(disk.c_str(), MNT_DETACH);
    fs::remove_all(dir);
#endif
}

// A data folder on a read-only disk: the game says so and does not start, rather than play a session
// it cannot keep.
TEST(FullDisk, AReadOnlyDataFolderIsRefusedAtTheStart) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    fs::path dir = qetest::tempDir("read-only-disk");
    fs::path disk = dir / "disk";
    fs::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    Unmount unmount{disk};
    for (const fs::path& data : {disk, disk / "data"}) {
        Ran r = runGame(std::string("--headless --seconds 1 --content ") + QUINDLE_SOURCE_CONTENT +
                        " --data-dir " + data.string());
        EXPECT_EQ(r.code, 1) << data;
        EXPECT_EQ(r.err,
                  "quindle: cannot use the data directory " + data.string() + " (Read-only file system)\n");
    }
    ::umount2(disk.c_str(), MNT_DETACH);
    fs::remove_all(dir);
#endif
}
