#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, qe::SettingsStore::Value>>;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quindle-settings-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "settings.json").string();
        qe::clearLog();
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeFile(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0)
                found.push_back(e.path());
        return found;
    }

    fs::path dir;
    std::string file;
};

} // namespace

TEST_F(SettingsTest, ValuesSurviveARestart) {
    {
        qe::SettingsStore store(file);
        ASSERT_TRUE(store.load()); // no file yet: an empty store
        EXPECT_TRUE(store.entries().empty());
        store.setInt("GAMEBUCKS", 120);
        store.setInt("Sound", 0);
        store.setInt("sound", 1); // keys are case-sensitive
        store.setInt("MIN", -2147483647 - 1);
        store.setString("GAMESCORES", "12-0-7");
        store.setString("NAME", "Καλή τύχη \"quoted\"\n\\");
        store.setString("EMPTY", "");
        ASSERT_TRUE(store.flush());
    }
    qe::SettingsStore again(file);
    ASSERT_TRUE(again.load());
    Entries expected = {{"EMPTY", std::string()},
                        {"GAMEBUCKS", 120},
                        {"GAMESCORES", std::string("12-0-7")},
                        {"MIN", -2147483647 - 1},
                        {"NAME", std::string("Καλή τύχη \"quoted\"\n\\")},
                        {"Sound", 0},
                        {"sound", 1}};
    EXPECT_EQ(again.entries(), expected);
    // A clean save says only that it saved.
    EXPECT_EQ(qe::logLines(), std::vector<std::string>{"settings: saved " + file});
}

TEST_F(SettingsTest, FileIsPrettyJsonThatAPersonCanEdit) {
    qe::SettingsStore store(file);
    store.setInt("Sound", 1);
    store.setString("GAMESCORES", "12-0-7");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(file), "{\n  \"GAMESCORES\": \"12-0-7\",\n  \"Sound\": 1\n}\n");

    writeFile(R"({ "Sound": 0, "GAMESCORES": "5--9", "GAMELANGUAGE": 3 })");
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.getInt("Sound", 1), 0);
    EXPECT_EQ(store.getString("GAMESCORES"), "5--9");
    EXPECT_EQ(store.getInt("GAMELANGUAGE"), 3);
}

TEST_F(SettingsTest, IntsAndStringsAreKeptApart) {
    qe::SettingsStore store(file);
    store.setInt("count", 7);
    store.setString("name", "ada");
    store.setString("digits", "42");
    EXPECT_EQ(store.getInt("count"), 7);
    EXPECT_EQ(store.getString("count", "none"), "none"); // an int is not a string
    EXPECT_EQ(store.getInt("name", -1), -1);             // a string is not an int
    EXPECT_EQ(store.getInt("digits", -1), -1);           // not even one made of digits
    EXPECT_EQ(store.getInt("absent", 5), 5);
    EXPECT_EQ(store.getInt("absent"), 0);
    EXPECT_EQ(store.getString("absent"), "");
    EXPECT_TRUE(store.hasKey("count"));
    EXPECT_FALSE(store.hasKey("COUNT"));

    store.setString("count", "seven"); // a key can change its type
    EXPECT_EQ(store.getInt("count", -1), -1);
    EXPECT_EQ(store.getString("count"), "seven");

    store.deleteKey("count");
    store.deleteKey("never there");
    EXPECT_FALSE(store.hasKey("count"));
    ASSERT_TRUE(store.flush());
    qe::SettingsStore reread(file);
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.entries(), (Entries{{"digits", std::string("42")}, {"name", std::string("ada")}}));
    EXPECT_EQ(reread.getInt("digits", -1), -1); // the file keeps the type too

    reread.deleteAll();
    EXPECT_TRUE(reread.entries().empty());
    ASSERT_TRUE(reread.flush());
    qe::SettingsStore empty(file);
    ASSERT_TRUE(empty.load());
    EXPECT_TRUE(empty.entries().empty());
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideAndDefaultsUsed) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"truncated JSON", "{\n  \"GAMEBUCKS\": 120,\n  \"GAMESC"},
        {"binary garbage", std::string("\x00\xff\x13\x37{\x80\"", 8)},
        {"a JSON array", "[1, 2, 3]"},
        {"empty file", ""},
        {"a bare string", "\"GAMEBUCKS\""},
        {"null", "null"},
        {"invalid UTF-8 in a string", "{\"NAME\": \"\xc3\x28\"}"},
        {"trailing garbage", "{\"Sound\": 1} x"},
        {"a value nested 65,000 deep",
         "{\"GAMEBUCKS\": " + std::string(65000, '[') + std::string(65000, ']') + "}"},
        {"a number beyond a double", "{\"GAMEBUCKS\": 1e400}"},
        {"larger than 1 MiB", "{\"NAME\": \"" + std::string(qe::SettingsStore::kMaxFileBytes, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& old : asideFiles())
            fs::remove(old);
        writeFile(c.text);
        qe::clearLog();

        qe::SettingsStore store(file);
        EXPECT_FALSE(store.load());
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(store.getInt("GAMEBUCKS"), 0);
        ASSERT_EQ(qe::logLines().size(), 1u);
        auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), c.text);
        EXPECT_NE(qe::logLines()[0].find(aside[0].string()), std::string::npos) << qe::logLines()[0];
        EXPECT_FALSE(fs::exists(file));

        // The store works on from its defaults and the damaged copy stays untouched.
        store.setInt("Sound", 0);
        ASSERT_TRUE(store.flush());
        qe::SettingsStore after(file);
        EXPECT_TRUE(after.load());
        EXPECT_EQ(after.getInt("Sound", 1), 0);
        EXPECT_EQ(readFile(aside[0]), c.text);
    }
}

TEST_F(SettingsTest, EarlierDamagedCopiesAreNeverOverwritten) {
    // Copies already named for this second and the next few, as if the game had failed in a loop.
    long long now = static_cast<long long>(std::time(nullptr));
    std::vector<fs::path> earlier;
    for (long long t = now; t < now + 5; ++t) {
        earlier.push_back(file + ".damaged-" + std::to_string(t));
        std::ofstream(earlier.back()) << "earlier " << t;
    }
    earlier.push_back(file + ".damaged-" + std::to_string(now) + "-2");
    std::ofstream(earlier.back()) << "earlier -2";

    writeFile("{ broken");
    qe::SettingsStore store(file);
    EXPECT_FALSE(store.load());
    writeFile("[ also broken ]");
    EXPECT_FALSE(store.load());

    for (long long t = now; t < now + 5; ++t)
        EXPECT_EQ(readFile(file + ".damaged-" + std::to_string(t)), "earlier " + std::to_string(t));
    EXPECT_EQ(readFile(file + ".damaged-" + std::to_string(now) + "-2"), "earlier -2");
    std::vector<std::string> kept;
    for (const auto& p : asideFiles())
        kept.push_back(readFile(p));
    EXPECT_EQ(kept.size(), earlier.size() + 2);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "{ broken"), 1);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "[ also broken ]"), 1);
}

TEST_F(SettingsTest, HandEditedValuesOfOtherTypesAreSkippedAndKeptInACopy) {
    const std::string text =
        R"({"a": 1, "b": 1.5, "c": true, "d": null, "e": [1], "f": {"x": 1}, "g": 3000000000,
                  "h": "text", "i": -2147483648, "j": -2147483649, "k": 2147483647})";
    writeFile(text);
    qe::SettingsStore store(file);
    EXPECT_TRUE(store.load());
    EXPECT_EQ(store.entries(),
              (Entries{{"a", 1}, {"h", std::string("text")}, {"i", -2147483647 - 1}, {"k", 2147483647}}));
    EXPECT_EQ(qe::logLines().size(), 8u); // one per skipped key, and what the player is told
    // The next save drops the skipped values, so the file as it was is copied aside first; the
    // file itself stays where it is.
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), text);
    EXPECT_EQ(readFile(file), text);
    EXPECT_NE(qe::logLines()[0].find(aside[0].string()), std::string::npos) << qe::logLines()[0];
    store.setInt("a", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readFile(aside[0]), text);
}

// A file that is there but cannot be read holds the player's progress all the same (the game once
// run with sudo leaves one owned by root): it is never written over, and saving resumes once it
// can be read. Tests run as root in CI, where a mode of 000 still reads, so another owner is made
// by a child that drops to nobody; a folder or a FIFO in place of the file cannot be read by anyone.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<bool()> untouched;
    };
    const Case cases[] = {
        {"a folder in its place",
         [&] {
             fs::create_directories(file);
             std::ofstream(fs::path(file) / "inside") << "kept";
         },
         [&] { return fs::is_directory(file) && readFile(fs::path(file) / "inside") == "kept"; }},
        {"a FIFO in its place", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         [&] { return fs::is_fifo(file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        c.make();
        qe::clearLog();
        ::testing::internal::CaptureStderr();
        qe::SettingsStore store(file);
        EXPECT_FALSE(store.load());
        EXPECT_TRUE(store.savingBlocked());
        store.setInt("Sound", 0);
        store.setInt("GAMEBUCKS", 5);
        store.deleteKey("GAMEBUCKS");
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(c.untouched());
        EXPECT_FALSE(fs::exists(file + ".tmp"));
        EXPECT_TRUE(asideFiles().empty());
        // Told once on stderr, without a debug switch, and in the log.
        EXPECT_EQ(said.find("cannot read " + file), said.rfind("cannot read " + file)) << said;
        EXPECT_NE(said.find("nothing will be saved"), std::string::npos) << said;
        ASSERT_FALSE(qe::logLines().empty());
        EXPECT_NE(qe::logLines()[0].find("cannot read " + file), std::string::npos);

        // Once it can be read, the changes of this session go over what it holds.
        fs::remove_all(file);
        writeFile(R"({"GAMEBUCKS": 120, "BEST": 7})");
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.savingBlocked());
        qe::SettingsStore after(file);
        ASSERT_TRUE(after.load());
        EXPECT_EQ(after.entries(), (Entries{{"BEST", 7}, {"Sound", 0}}));
    }
}

TEST_F(SettingsTest, AFileOfAnotherOwnerIsNeverWrittenOver) {
    const std::string text = "{\n  \"GAMEBUCKS\": 120\n}\n";
    writeFile(text);
    if (geteuid() != 0) {
        fs::permissions(file, fs::perms::none);
        qe::SettingsStore store(file);
        EXPECT_FALSE(store.load());
        store.setInt("GAMEBUCKS", 0);
        EXPECT_FALSE(store.flush());
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readFile(file), text);
        return;
    }
    // Root reads anything: the store runs in a child that has become nobody, in a folder anyone may
    // write, so only the store's own care keeps the file.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        qe::SettingsStore store(file);
        if (store.load() || !store.savingBlocked()) _exit(4);
        store.setInt("GAMEBUCKS", 0);
        _exit(store.flush() ? 5 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(file), text);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(SettingsTest, AFailedSaveIsToldOnceAndKeptPending) {
    fs::path blocker = dir / "blocker"; // a file where the directory should be: no save can work
    std::ofstream(blocker) << "x";
    std::string path = (blocker / "settings.json").string();
    qe::SettingsStore store(path);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        store.setInt("GAMEBUCKS", i);
        EXPECT_FALSE(store.flush());
    }
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qe::logLines().size(), 3u);
    EXPECT_NE(said.find("cannot write " + path), std::string::npos) << said;
    EXPECT_EQ(said.find("cannot write"), said.rfind("cannot write")) << said;
    fs::remove(blocker);
    EXPECT_TRUE(store.flush());
    qe::SettingsStore again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.getInt("GAMEBUCKS"), 2);
}

TEST_F(SettingsTest, FlushWritesOnlyChanges) {
    qe::SettingsStore store(file);
    store.setInt("Sound", 1);
    ASSERT_TRUE(store.flush());
    writeFile("{\"marker\": 1}"); // lets us see whether the next flushes write

    EXPECT_TRUE(store.flush());
    store.setInt("Sound", 1); // same value: no change
    EXPECT_TRUE(store.flush());
    store.deleteKey("absent");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(file), "{\"marker\": 1}");

    store.setInt("Sound", 0);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(file), "{\n  \"Sound\": 0\n}\n");
}

TEST_F(SettingsTest, FlushMakesMissingDirectories) {
    std::string deep = (dir / "a" / "b" / "settings.json").string();
    qe::SettingsStore store(deep);
    EXPECT_TRUE(store.load());
    store.setInt("x", 1);
    ASSERT_TRUE(store.flush());
    qe::SettingsStore again(deep);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.getInt("x"), 1);
}

TEST_F(SettingsTest, FailedFlushKeepsTheChangesPending) {
    fs::path blocker = dir / "blocker"; // a file where the directory should be
    std::ofstream(blocker) << "x";
    std::string path = (blocker / "settings.json").string();
    qe::SettingsStore store(path);
    store.setInt("GAMEBUCKS", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(qe::logLines().size(), 1u);
    EXPECT_EQ(store.getInt("GAMEBUCKS"), 5);

    fs::remove(blocker);
    EXPECT_TRUE(store.flush()); // still pending, so this one writes
    qe::SettingsStore again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.getInt("GAMEBUCKS"), 5);
}

TEST(SettingsStore, DefaultDataDir) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/ada", "/data/xdg/quindle"},
        {nullptr, "/home/ada", "/home/ada/.local/share/quindle"},
        {"", "/home/ada", "/home/ada/.local/share/quindle"},
        {"relative/path", "/home/ada", "/home/ada/.local/share/quindle"}, // XDG paths must be absolute
    };
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    bool hadHome = std::getenv("HOME") != nullptr;
    for (const auto& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(qe::SettingsStore::defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    if (hadXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (hadHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

namespace {

// Two whole settings of 200 keys each, a mix of ints and longer strings (about 20 KB on disk).
void fill(qe::SettingsStore& store, int generation) {
    for (int i = 0; i < 200; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "key%03d", i);
        if (i % 2 == 0)
            store.setInt(key, generation * 1000 + i);
        else
            store.setString(key,
                            "generation " + std::to_string(generation) + " " + std::string(80, 'a' + i % 26));
    }
}

Entries contentsOf(int generation) {
    qe::SettingsStore store("/nonexistent/never-written");
    fill(store, generation);
    return store.entries();
}

} // namespace

// A process that flushes in a loop is killed at random moments; every time, the file must load and
// hold one of the two contents whole.
TEST_F(SettingsTest, KillDuringFlushLeavesOldOrNewWhole) {
    const Entries oldContents = contentsOf(1), newContents = contentsOf(2);
    {
        qe::SettingsStore store(file);
        fill(store, 1);
        ASSERT_TRUE(store.flush());
    }
    // How long one flush takes here, so the kills land across whole flushes rather than all
    // before or all after them.
    auto start = std::chrono::steady_clock::now();
    {
        qe::SettingsStore store(file);
        for (int i = 0; i < 6; ++i) {
            fill(store, 2 - i % 2);
            store.flush();
        }
    }
    auto flushMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count() /
        6;
    std::random_device seedSource;
    unsigned seed = seedSource();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", flush " + std::to_string(flushMicros) + " us");
    std::mt19937 rng(seed);
    int sawOld = 0, sawNew = 0, tmpLeft = 0;
    // On a busy machine a flush can take longer than measured; a pass that saw only one outcome is
    // followed by one with longer delays.
    for (int round = 0, pass = 0; round < 300 || ((sawOld == 0 || sawNew == 0) && pass < 3); ++round) {
        if (round > 0 && round % 300 == 0) ++pass;
        std::uniform_int_distribution<long long> delay(0, (3 * flushMicros + 50) << (2 * pass));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            qe::SettingsStore store(file);
            fill(store, 2);
            (void)!write(ready[1], "r", 1);
            for (int generation = 2;; generation = 3 - generation) {
                fill(store, generation);
                store.flush();
            }
        }
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(delay(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        if (fs::exists(file + ".tmp")) ++tmpLeft;
        qe::clearLog();
        qe::SettingsStore check(file);
        ASSERT_TRUE(check.load()) << "round " << round;
        ASSERT_TRUE(qe::logLines().empty()) << "round " << round << ": " << qe::logLines()[0];
        Entries got = check.entries();
        if (got == oldContents)
            ++sawOld;
        else if (got == newContents)
            ++sawNew;
        else
            FAIL() << "round " << round << ": the file holds neither contents whole (" << got.size()
                   << " keys)";
    }
    std::printf("kills: %d left the old contents, %d the new; %d interrupted a write of the temporary file\n",
                sawOld, sawNew, tmpLeft);
    // Both outcomes seen means the kills really fell across the flushes.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}
