// The real game killed (SIGKILL) at random moments, hundreds of times, while it buys in the shop,
// plays a practice game and saves: after every kill the settings file is whole, nothing that had
// been saved is lost, and the launch count never goes backwards.
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUINDLE_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(QUINDLE_TEST_SANITIZED)
#define QUINDLE_TEST_SANITIZED 1
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a player keeps, each of which only ever grows: a saved state read from the file.
struct Progress {
    int launches = 0;
    long long bucks = 0;
    std::string owned;       // GAMEBUCKSSHOP, "1-0-1-..."
    std::vector<int> scores; // GAMESCORES, practice bests
};

std::vector<int> numbers(const std::string& dashList) {
    std::vector<int> out;
    std::size_t from = 0;
    while (from <= dashList.size() && !dashList.empty()) {
        std::size_t dash = dashList.find('-', from);
        out.push_back(std::atoi(dashList.substr(from, dash - from).c_str()));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    return out;
}

// The file as a player's next launch would find it; an error message when it is not whole.
std::optional<Progress> readProgress(const fs::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) return Progress{};
    std::string text((std::istreambuf_iterator<char>(in)), {});
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "settings file is not a JSON object: " + text.substr(0, 200);
        return std::nullopt;
    }
    for (auto& [key, value] : j.items())
        if (!value.is_number_integer() && !value.is_string()) {
            error = "settings key " + key + " holds " + value.dump();
            return std::nullopt;
        }
    Progress p;
    p.launches = j.value("GAMEOPENCOUNT", 0);
    p.bucks = j.value("GAMEBUCKS", 0LL);
    p.owned = j.value("GAMEBUCKSSHOP", std::string());
    p.scores = numbers(j.value("GAMESCORES", std::string()));
    return p;
}

// Where `later` lost something `earlier` had; empty when it kept everything.
std::string lost(const Progress& earlier, const Progress& later) {
    if (later.launches < earlier.launches)
        return "launch count went from " + std::to_string(earlier.launches) + " to " +
               std::to_string(later.launches);
    if (later.bucks < earlier.bucks) return "bucks went down";
    std::vector<int> was = numbers(earlier.owned), now = numbers(later.owned);
    for (std::size_t i = 0; i < was.size(); ++i)
        if (was[i] == 1 && (i >= now.size() || now[i] != 1))
            return "shop item " + std::to_string(i) + " was lost";
    for (std::size_t i = 0; i < earlier.scores.size(); ++i)
        if (i >= later.scores.size() || later.scores[i] < earlier.scores[i])
            return "practice best " + std::to_string(i) + " went down";
    return {};
}

struct Child {
    pid_t pid = -1;
    int err = -1; // read end of its stderr
};

Child startGame(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 2);
        int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, 1);
        ::setenv("QUINDLE_LOG", "1", 1); // the debug log says when a save is done
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return {pid, pipeFds[0]};
}

} // namespace

TEST(KillRuns, ASaveIsWholeAndKeptWhenTheGameIsKilledAtAnyMoment) {
#ifndef QUINDLE_BINARY
    GTEST_SKIP() << "no quindle binary in this build";
#else
#ifdef QUINDLE_TEST_SANITIZED
    // A sanitized game costs several times the CPU to start; the sanitizer pass checks the same
    // property on fewer kills.
    constexpr int kKills = 80;
#else
    constexpr int kKills = 300;
#endif
    constexpr int kMaxRuns = 2 * kKills;
    fs::path dir = qetest::tempDir("kill-runs");
    fs::path data = dir / "data";
    fs::path file = data / "settings.json";
    // Consent answered, the rating never asked, and bucks enough for the whole shop.
    qetest::writeFile(data.string(), "settings.json",
                      R"({"ADS_CONSENT": 1, "DIZUZAVIRUROVI1": 1, "RATEUS": 1, "GAMEBUCKS": 300000000})");

    std::mt19937 random(20240611);
    std::string error;
    Progress known = *readProgress(file, error); // every state seen on disk so far, merged
    double fullRun = 1e9;                        // wall seconds of the quickest run that was not killed
    int savesPerRun = 0;                         // in a run played to the end
    // The items bought by the runs that played to the end, as a stored list: all must stay owned.
    std::string mustOwn = "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0";
    int kills = 0, completed = 0, acks = 0;
    for (int run = 0; run < kMaxRuns && kills < kKills; ++run) {
        // Each run buys the next item and throws a few more balls than the one before, so later
        // runs save a higher practice best.
        char item[16];
        std::snprintf(item, sizeof item, "ShopItem%02d", run % 15);
        std::string script = "wait 2.5\npress BtnShop\npress " + std::string(item) +
                             "\nback\npress BtnArcade\npress BtnGame\nwait 8\n";
        for (int ball = 0; ball < 1 + run / 40; ++ball)
            script += "swipe 540 300 540 1100\nwait 4\n";
        script += "wait 130\n";
        std::string scriptFile = qetest::writeFile(dir.string(), "script.txt", script);

        // The first runs play to the end and measure how long a run takes and how often it saves; the
        // rest die on the way: half at any moment, half a few milliseconds after one of their saves
        // but the last, on their way to the next.
        bool measure = run < 3;
        double killAt = 1e9;
        int killAfterSave = -1;
        if (!measure && (run % 2 == 0 || savesPerRun < 2))
            killAt = std::uniform_real_distribution<double>(0, fullRun * 0.95)(random);
        else if (!measure)
            killAfterSave = static_cast<int>(random() % static_cast<unsigned>(savesPerRun - 1));
        int saves = 0;
        Clock::time_point begun = Clock::now();
        Child game = startGame({QUINDLE_BINARY, "--headless", "--seed", std::to_string(run), "--content",
                                QUINDLE_SOURCE_CONTENT, "--data-dir", data.string(), "--script", scriptFile});
        ASSERT_GT(game.pid, 0);
        int launchesBefore = known.launches;

        std::string pending;
        bool exited = false, killed = false;
        int status = 0;
        auto readLines = [&](int timeoutMs) {
            pollfd p{game.err, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return false;
            char buf[8192];
            ssize_t n = ::read(game.err, buf, sizeof buf);
            if (n <= 0) return false;
            pending.append(buf, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
                if (pending.compare(0, 15, "settings: saved") != 0) continue;
                // Saved means on disk: what the file holds now must never be lost later.
                ++acks;
                if (saves++ == killAfterSave)
                    killAt = std::chrono::duration<double>(Clock::now() - begun).count() +
                             std::uniform_real_distribution<double>(0, 0.004)(random);
                std::optional<Progress> now = readProgress(file, error);
                EXPECT_TRUE(now) << error;
                if (!now) continue;
                std::string why = lost(known, *now);
                EXPECT_TRUE(why.empty()) << "run " << run << ": " << why;
                known = *now;
            }
            return true;
        };
        while (!exited) {
            double elapsed = std::chrono::duration<double>(Clock::now() - begun).count();
            if (!killed && elapsed >= killAt) {
                ::kill(game.pid, SIGKILL);
                killed = true;
            }
            int left = killed ? 50 : static_cast<int>(std::max(0.0, killAt - elapsed) * 1000) + 1;
            bool got = readLines(std::min(left, 50));
            if (!got) exited = ::waitpid(game.pid, &status, WNOHANG) == game.pid;
        }
        while (readLines(0)) {
        }
        ::close(game.err);
        if (measure) {
            fullRun = std::min(fullRun, std::chrono::duration<double>(Clock::now() - begun).count());
            savesPerRun = run == 0 ? saves : std::min(savesPerRun, saves);
        }
        bool diedByKill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        kills += diedByKill;
        if (!diedByKill) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "run " << run << " status " << status;
            ++completed;
            mustOwn[static_cast<std::size_t>(2 * (run % 15))] = '1';
        }

        // The next launch finds a whole file that kept everything saved before.
        std::optional<Progress> after = readProgress(file, error);
        ASSERT_TRUE(after) << "run " << run << ": " << error;
        std::string why = lost(known, *after);
        ASSERT_TRUE(why.empty()) << "run " << run << (diedByKill ? " (killed): " : ": ") << why;
        if (!diedByKill) {
            EXPECT_EQ(after->launches, launchesBefore + 1) << "run " << run;
        }
        known = *after;
        for (const auto& entry : fs::directory_iterator(data))
            ASSERT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
                << "run " << run << " left " << entry.path();
    }
    EXPECT_GE(kills, kKills);
    // The runs got far enough to save all the way along: launches, purchases and a practice best.
    EXPECT_GT(known.launches, completed);
    EXPECT_TRUE(lost(Progress{0, 0, mustOwn, {}}, known).empty())
        << known.owned << " lacks some of " << mustOwn;
    EXPECT_NE(known.owned.find('1'), std::string::npos);
    ASSERT_FALSE(known.scores.empty());
    EXPECT_GE(known.scores[0], 1);
    EXPECT_GT(acks, kKills / 2);
    fs::remove_all(dir);
#endif
}
