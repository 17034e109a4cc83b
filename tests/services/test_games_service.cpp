// Sign-in, reports and the games screen of the local games service, and its file across restarts.
#include "services/ServiceWorld.h"

#include "platform/settings/DataFile.h"
#include "services/GameServiceIds.h"
#include "services/ServiceSwitches.h"
#include "services/achievementManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using namespace svtest;
namespace fs = std::filesystem;

namespace {

// Drives the local games service through a simulated program run and checks what it logs, keeps in
// memory, writes to disk and shows on its overlays. Loading the menu scene starts the leaderboard
// component, and a second of run time lets its automatic sign-in finish; reports are recorded only
// once that has succeeded. A stored setting decides whether the next start signs in by itself, and
// a switch makes sign-in fail on demand. Restarting the world stands for closing and reopening the
// program: settings and the service's file stay, so the later tests use it to check loading,
// damaged files and failed saves.
const char* kMenuScene = R"({"name": "Menu", "components": {"leaderboardManager": {}}})";

// GoogleTest builds a new fixture for each test, so signed-in state and files carry over only
// within a test, through restart().
struct GamesTest : ::testing::Test {
    ServiceWorld w;
    // A failed ASSERT in this helper ends the helper, not the calling test. The second of run time
    // is what lets the sign-in begun by the scene complete.
    void startMenu() {
        ASSERT_TRUE(w.load(kMenuScene).ok);
        w.run->runFor(1.0);
    }
    // Clears the log after signing in, so a test can compare the whole log with just the lines its
    // own reports produce.
    void signIn() {
        startMenu();
        ASSERT_TRUE(leaderboardManager::isloged());
        qe::clearLog();
    }
    std::string file() const { return w.path(LocalGamesService::fileName); }
    // Finds files whose names begin with the service's file name plus ".damaged-"; rfind with
    // position 0 is a prefix test. The parent folder must already exist, because the directory
    // iterator throws otherwise.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(fs::path(file()).parent_path()))
            if (e.path().filename().string().rfind(std::string(LocalGamesService::fileName) + ".damaged-",
                                                   0) == 0)
                out.push_back(e.path().string());
        return out;
    }
};

TEST_F(GamesTest, TheFirstStartSignsInByItself) {
    // With no stored value yet, the start is free to sign in; a stored 1 would hold it back.
    ASSERT_FALSE(w.rt->settings->hasKey("DIZUZAVIRUROVI1"));
    startMenu();
    EXPECT_TRUE(leaderboardManager::isloged());
    EXPECT_EQ(logCount("Authentication successful"), 1);
    // The default of -1 tells a stored 0 from a missing key, so this proves that success wrote the
    // setting.
    EXPECT_EQ(w.rt->settings->getInt("DIZUZAVIRUROVI1", -1), 0);
    EXPECT_TRUE(w.games().signedIn);
    EXPECT_NE(w.overlay("GamesToast"), nullptr);
    // A later scene start of the same run does not sign in again.
    startMenu();
    // The log was not cleared between the two starts, so a count of 1 covers both.
    EXPECT_EQ(logCount("Authentication successful"), 1);
}

TEST_F(GamesTest, AFailedSignInTurnsTheAutomaticSignInOffUntilTheButtonSignsIn) {
    w.setSwitch(ServiceSwitches::signInFail, 1);
    startMenu();
    EXPECT_EQ(logCount("Authentication failed"), 1);
    EXPECT_FALSE(leaderboardManager::isloged());
    // The failure stores 1, which is what keeps later starts from trying by themselves.
    EXPECT_EQ(w.rt->settings->getInt("DIZUZAVIRUROVI1"), 1);

    w.restart();
    EXPECT_EQ(w.rt->settings->getInt("DIZUZAVIRUROVI1"), 1);
    // Sign-in would now succeed if tried, so the silence checked below means that no attempt was
    // made, not that one failed.
    w.setSwitch(ServiceSwitches::signInFail, 0);
    qe::clearLog();
    startMenu();
    EXPECT_EQ(logCount("Authentication successful") + logCount("Authentication failed"), 0);
    EXPECT_FALSE(leaderboardManager::isloged());
    EXPECT_FALSE(w.games().signedIn);

    // The first press signs in and opens nothing; the second opens the screen.
    leaderboardManager::ShowLeaderboard();
    EXPECT_TRUE(leaderboardManager::isloged());
    // Gives a screen that opened late time to appear before its absence is checked.
    w.run->runFor(1.0);
    EXPECT_EQ(w.overlay("GamesScreen"), nullptr);
    EXPECT_EQ(logCount("Authentication successful"), 1);
    // A successful sign-in by button puts the setting back to 0, which turns the automatic sign-in
    // on again.
    EXPECT_EQ(w.rt->settings->getInt("DIZUZAVIRUROVI1"), 0);
    leaderboardManager::ShowLeaderboard();
    ASSERT_NE(w.overlay("GamesScreen"), nullptr);
    w.press("GamesScreenClose");
    EXPECT_EQ(w.overlay("GamesScreen"), nullptr);
}

TEST_F(GamesTest, TheSecondPressOpensTheScreenEvenAfterAFailedSignIn) {
    w.setSwitch(ServiceSwitches::signInFail, 1);
    // Storing 1 beforehand keeps the scene start from signing in, so the single failure counted
    // below comes from the first press.
    w.rt->settings->setInt("DIZUZAVIRUROVI1", 1);
    startMenu();
    leaderboardManager::ShowLeaderboard();
    w.run->runFor(1.0);
    EXPECT_EQ(logCount("Authentication failed"), 1);
    EXPECT_EQ(w.overlay("GamesScreen"), nullptr);
    leaderboardManager::ShowLeaderboard();
    ASSERT_NE(w.overlay("GamesScreen"), nullptr);
    EXPECT_EQ(w.overlay("GamesScreenStatus")->text->value,
              "Not signed in: new scores and achievements are not recorded");
}

TEST_F(GamesTest, EachWonLevelReportsItsAchievement) {
    struct Case {
        int rank;
        std::string id;
    };
    signIn();
    // Ranks 0, 3 and 9 each have an achievement. -1 and 10 lie just outside the range 0 to 9, and
    // their empty id marks that nothing may be logged or recorded.
    for (const Case& c : std::vector<Case>{{0, GameServiceIds::achievement_win_1000},
                                           {3, GameServiceIds::achievement_win_10000},
                                           {9, GameServiceIds::achievement_win_1000000},
                                           {-1, ""},
                                           {10, ""}}) {
        SCOPED_TRACE(c.rank);
        qe::clearLog();
        achievementManager::ReportAchievement(c.rank);
        if (c.id.empty()) {
            EXPECT_TRUE(qe::logLines().empty());
            continue;
        }
        EXPECT_EQ(qe::logLines(), (std::vector<std::string>{"achievement =>" + c.id,
                                                            "Reported achievement successfully =>" + c.id,
                                                            "Reported achievement successfully"}));
        EXPECT_EQ(w.games().state.achievements[c.id], 100.0);
    }
    // Three valid ranks give three entries; the two outside the range added none.
    EXPECT_EQ(w.games().state.achievements.size(), 3u);
}

TEST_F(GamesTest, ScoresAndAchievementsSurviveARestart) {
    signIn();
    achievementManager::ReportAchievement(3);
    leaderboardManager::ReportScore(21000, GameServiceIds::leaderboard_the_richest);
    EXPECT_EQ(qe::logLines(),
              (std::vector<std::string>{
                  "achievement =>" + GameServiceIds::achievement_win_10000,
                  "Reported achievement successfully =>" + GameServiceIds::achievement_win_10000,
                  "Reported achievement successfully",
                  "SS! score:21000 id:" + GameServiceIds::leaderboard_the_richest,
                  "Reported score successfully =>" + GameServiceIds::leaderboard_the_richest,
                  "Reported score successfully",
                  "New Score:21000",
              }));

    w.restart();
    ASSERT_TRUE(w.load(kMenuScene).ok);
    const GamesServiceState& s = w.games().state;
    // Checked before any run time passes and with no new report, so the values can only have come
    // from the file. at() throws on a missing id instead of adding an empty entry.
    EXPECT_EQ(s.achievements.at(GameServiceIds::achievement_win_10000), 100.0);
    EXPECT_EQ(s.leaderboards.at(GameServiceIds::leaderboard_the_richest).best, 21000);
    // Lets the sign-in finish first, since a press while signed out may sign in instead of opening
    // the screen.
    w.run->runFor(1.0);
    leaderboardManager::ShowLeaderboard();
    EXPECT_EQ(w.overlay("Board_" + GameServiceIds::leaderboard_the_richest + "Value")->text->value, "21.000");
    // Nothing was reported to this board, so it shows a dash and not a zero.
    EXPECT_EQ(w.overlay("Board_" + GameServiceIds::leaderboard_the_best + "Value")->text->value, "-");
    EXPECT_EQ(w.overlay("Achievement_" + GameServiceIds::achievement_win_10000 + "Value")->text->value,
              "Unlocked");
    EXPECT_EQ(w.overlay("Achievement_" + GameServiceIds::achievement_win_1000 + "Value")->text->value,
              "Locked");
}

// 500 followed by 300 leaves best at 500 while last moves to 300: a lower score still counts as
// the latest.
TEST_F(GamesTest, ALeaderboardKeepsTheBestScore) {
    signIn();
    leaderboardManager::ReportScore(500, GameServiceIds::leaderboard_the_best);
    leaderboardManager::ReportScore(300, GameServiceIds::leaderboard_the_best);
    auto score = w.games().state.leaderboards.at(GameServiceIds::leaderboard_the_best);
    EXPECT_EQ(score.best, 500);
    EXPECT_EQ(score.last, 300);
}

TEST_F(GamesTest, ReportsFailWhileSignedOutOrForUnknownIds) {
    w.setSwitch(ServiceSwitches::signInFail, 1);
    startMenu();
    qe::clearLog();
    leaderboardManager::ReportScore(7, GameServiceIds::leaderboard_the_best);
    // The failure is logged twice, and the closing "New Score" line appears even though nothing
    // was recorded.
    EXPECT_EQ(qe::logLines(),
              (std::vector<std::string>{"SS! score:7 id:" + GameServiceIds::leaderboard_the_best,
                                        "Failed to report score", "Failed to report score", "New Score:7"}));
    EXPECT_TRUE(w.games().state.leaderboards.empty());
    // A refused report must not create the file either.
    EXPECT_FALSE(fs::exists(file()));

    w.setSwitch(ServiceSwitches::signInFail, 0);
    leaderboardManager::AuthenticateToGameCenter();
    w.run->runFor(1.0);
    qe::clearLog();
    // Signed in by now, so the unknown id is the one reason left for this report to fail.
    leaderboardManager::ReportAchievement("ach.somebody_else");
    EXPECT_EQ(logCount("Failed to report achievement"), 2);
    EXPECT_TRUE(w.games().state.achievements.empty());
}

TEST_F(GamesTest, ADamagedFileIsKeptAsideAndTheServiceStartsFresh) {
    // Covers cut-off text, wrong types at the root and inside, a missing format, and values out of
    // range. 4294967297 is 2^32 + 1, which would pass for format 1 if cut to 32 bits;
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds; 1e400 is too large
    // for a double.
    const std::vector<std::string> damaged = {
        "{\"format\": 1, \"achievements\": {",
        "[1, 2, 3]",
        "{\"format\": 1, \"achievements\": {\"ach.quindle.win_1000\": \"yes\"}}",
        "{\"format\": 1, \"leaderboards\": {\"lb.quindle.the_best\": {\"best\": 1.5, \"last\": 1}}}",
        "{\"format\": 1, \"achievements\": {\"ach.quindle.win_1000\": 250}}",
        "{\"achievements\": {}}",
        "{\"format\": \"1\"}",
        "{\"format\": null}",
        "null",
        "{\"format\": 4294967297}",
        "{\"format\": 1, \"leaderboards\": {\"lb.quindle.the_best\": {\"best\": 9223372036854775808, "
        "\"last\": 1}}}",
        "{\"format\": 1, \"achievements\": {\"ach.quindle.win_1000\": 1e400}}",
        "{\"format\": 1, \"achievements\": " + std::string(20, '[') + std::string(20, ']') + "}",
    };
    // An ofstream creates no folders, and asideFiles() needs this one to exist.
    fs::create_directories(fs::path(file()).parent_path());
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        for (const auto& f : asideFiles())
            fs::remove(f);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the restart.
        std::ofstream(file(), std::ios::binary) << text;
        w.restart();
        qe::clearLog();
        ASSERT_TRUE(w.load(kMenuScene).ok);
        w.frames(1); // the menu's sign-in is the service's first use: it reads its file
        int lines = 0;
        for (const auto& l : qe::logLines())
            lines += l.rfind("games service: damaged file kept as ", 0) == 0;
        EXPECT_EQ(lines, 1);
        ASSERT_EQ(w.rt->notices.posted.size(), 1u); // the player is told too
        EXPECT_EQ(w.rt->notices.posted[0].key, "scoresreset");
        EXPECT_TRUE(w.games().state.achievements.empty());
        EXPECT_TRUE(w.games().state.leaderboards.empty());
        // Copies from earlier cases were removed above, so the one found here belongs to this
        // case, and its bytes must equal the damaged text.
        auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        std::string kept;
        qe::DataFile::readAll(aside[0], kept);
        EXPECT_EQ(kept, text);
        // The fresh state is written whole at the next report.
        w.run->runFor(1.0);
        ASSERT_TRUE(leaderboardManager::isloged());
        achievementManager::ReportAchievement(0);
        // Reads the file through a separate object, so this checks what was saved and not the
        // running service's memory.
        EXPECT_EQ(GamesServiceFile(file()).load().achievements.size(), 1u);
        EXPECT_EQ(asideFiles().size(), 1u);
    }
}

// A file that is there but cannot be read (here a folder in its place, which not even root reads)
// holds the player's bests: reports go unsaved rather than over it.
TEST_F(GamesTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    fs::create_directories(file());
    // Shows afterwards that the folder was neither emptied nor replaced.
    std::ofstream(fs::path(file()) / "inside") << "kept";
    w.restart();
    qe::clearLog();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(w.load(kMenuScene).ok);
    w.run->runFor(1.0);
    ASSERT_TRUE(leaderboardManager::isloged());
    // Starts as true, so the check passes only if the callback really ran and reported failure.
    bool saved = true;
    w.games().reportProgress(GameServiceIds::achievement_win_1000, 100, [&](bool ok) { saved = ok; });
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(fs::is_directory(file()));
    std::string kept;
    qe::DataFile::readAll((fs::path(file()) / "inside").string(), kept);
    EXPECT_EQ(kept, "kept");
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_NE(said.find("cannot read " + file()), std::string::npos) << said;
    ASSERT_EQ(w.rt->notices.posted.size(), 1u);
    EXPECT_EQ(w.rt->notices.posted[0].key, "scoresunreadable");
}

// A write that fails (a full disk, a read-only folder; here a folder where the temporary file goes)
// is said once, however many reports fail after it, and again only after a save has worked.
TEST_F(GamesTest, AFailedSaveIsToldOnceUntilASaveWorks) {
    w.restart();
    ASSERT_TRUE(w.load(kMenuScene).ok);
    w.run->runFor(1.0);
    ASSERT_TRUE(leaderboardManager::isloged());
    // A folder at the temporary file's path keeps that file from being opened for writing, so the
    // save fails.
    fs::path blocker = file() + ".tmp";
    ::testing::internal::CaptureStderr();
    int percent = 0;
    // The first failure is told, the second is silent, the success re-arms the notice and the last
    // failure is told again: two notices from three failures.
    for (bool fails : {true, true, false, true}) {
        if (fails) fs::create_directories(blocker);
        bool saved = !fails;
        w.games().reportProgress(GameServiceIds::achievement_win_1000, ++percent,
                                 [&](bool ok) { saved = ok; });
        EXPECT_EQ(saved, !fails) << percent;
        // Clears the way for the next round; remove_all accepts a path that does not exist.
        fs::remove_all(blocker);
    }
    std::string said = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> keys;
    for (const qe::PlayerNotice& n : w.rt->notices.posted)
        keys.push_back(n.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"savefailed", "savefailed"}));
    const std::string line = "quindle: cannot write " + file() + " (Is a directory)";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    // The first and last places where the line occurs differ, so it was printed at least twice.
    EXPECT_NE(said.find(line), said.rfind(line)) << said;
}

} // namespace
