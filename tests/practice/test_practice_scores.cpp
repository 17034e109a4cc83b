// The practice bests: read from and written to "GAMESCORES", summed, and the lenient number reading.
#include "practice/practiceEngine.h"
#include "support/GameRegistry.h"
#include "support/TestWorld.h"

#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The bests, the current page and the loaded flag are static state of practiceEngine that outlives
// a test, so the fixture resets them before and after each one. The tests put a dash-joined text
// in the settings store, have practiceEngine read it into its array, and check scores, sum and the
// text written back. Clearing the loaded flag matters as much as zeroing the array, since it makes
// the next access read the store again.
void resetPractice() {
    practiceEngine::practiceScore().fill(0);
    practiceEngine::current() = 0;
    practiceEngine::loaded() = false;
}

struct PracticeScores : ::testing::Test {
    qetest::TestWorld w{qetest::gameRegistry()};
    void SetUp() override { resetPractice(); }
    void TearDown() override { resetPractice(); }
    void store(const std::string& v) { w.rt->settings->setString("GAMESCORES", v); }
    // The fallback text tells a missing key apart from a stored empty string.
    std::string stored() { return w.rt->settings->getString("GAMESCORES", "<absent>"); }
    // What a fresh program run would read from the same data folder.
    std::string storedOnDisk() {
        // A second store on the same path knows only what load() finds in the file, so a value set
        // but not flushed would not show up here.
        qe::SettingsStore disk(w.rt->settings->filePath());
        disk.load();
        return disk.getString("GAMESCORES", "<absent>");
    }
};

std::string ninety(int at, int value) {
    std::string s;
    for (int i = 0; i < 90; ++i)
        s += (i ? "-" : "") + std::to_string(i == at ? value : 0);
    return s;
}

} // namespace

TEST(PracticeGetInt, ReadsPlainDecimalsAndZeroForAnythingElse) {
    struct Case {
        const char* text;
        int value;
    };
    // Out-of-range numbers read as 0 and are not clamped: 2147483647 is kept, 2147483648 gives 0.
    const Case cases[] = {
        {"0", 0},
        {"17", 17},
        {"-4", -4},
        {"", 0},
        {"abc", 0},
        {"12a", 0},
        {" 12", 0},
        {"+3", 0},
        {"1.5", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 0},
        {"99999999999999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(practiceEngine::getInt(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(PracticeScores, BestsLoadFromTheStoreAndDamagedPiecesReadAsZero) {
    struct Case {
        const char* name;
        std::string text;
        int at0, at1, at2, at89, sum;
    };
    // A damaged piece keeps its place: "5-x-8-" gives 5, 0, 8 and an empty fourth piece read as 0,
    // so the 8 stays at index 2.
    const Case cases[] = {
        {"nothing stored", "", 0, 0, 0, 0, 0},
        {"three pieces", "12-0-7", 12, 0, 7, 0, 19},
        {"damaged pieces", "5-x-8-", 5, 0, 8, 0, 13},
        {"ninety", ninety(89, 40), 0, 0, 0, 40, 40},
        {"too long: extra pieces ignored", ninety(0, 3) + "-9-9", 3, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With 99 everywhere, a load that skipped the places missing from a short text would fail
        // the checks for 0.
        practiceEngine::practiceScore().fill(99); // what an earlier screen left
        store(c.text);
        practiceEngine::setPracticeScore();
        EXPECT_EQ(practiceEngine::getScore(0), c.at0);
        EXPECT_EQ(practiceEngine::getScore(1), c.at1);
        EXPECT_EQ(practiceEngine::getScore(2), c.at2);
        EXPECT_EQ(practiceEngine::getScore(89), c.at89);
        EXPECT_EQ(practiceEngine::getSumScore(), c.sum);
    }
}

TEST_F(PracticeScores, SetScoreSavesAllNinetyAndFlushes) {
    store("12-0-7");
    practiceEngine::setPracticeScore();
    practiceEngine::setScore(89, 25);
    EXPECT_EQ(practiceEngine::getScore(89), 25);
    std::string expect = ninety(89, 25);
    // The leading "0-0-0" is five characters; swapping it for the three loaded bests gives the
    // full ninety-piece text.
    expect.replace(0, 5, "12-0-7");
    EXPECT_EQ(stored(), expect);
    EXPECT_EQ(storedOnDisk(), expect);
    EXPECT_EQ(practiceEngine::getSumScore(), 44);
}

TEST_F(PracticeScores, AnIndexOutsideTheCatalogueChangesNothing) {
    store("12-0-7");
    practiceEngine::setPracticeScore();
    for (int rank : {-1, 90, 1000}) {
        practiceEngine::setScore(rank, 50);
        EXPECT_EQ(practiceEngine::getScore(rank), 0);
    }
    // Still three pieces: a refused index does not even rewrite the text in its ninety-piece form.
    EXPECT_EQ(stored(), "12-0-7");
    EXPECT_EQ(practiceEngine::getSumScore(), 19);
}

TEST_F(PracticeScores, ABestSavedBeforeAnyLoadKeepsTheOthers) {
    // A practice game reached without the practice screen of this process having read the bests.
    store("12-0-7");
    // Nothing has called setPracticeScore, so this first access has to load the bests itself.
    // Saving from an unloaded array would write zeros over the 12 and the 7.
    EXPECT_EQ(practiceEngine::getScore(2), 7);
    practiceEngine::setScore(1, 5);
    EXPECT_EQ(stored().substr(0, 7), "12-5-7-");
}

TEST_F(PracticeScores, TheSumHoldsAtTheLargestInt) {
    // The true total is 4294967295, too large for an int, so the sum stops at INT_MAX.
    store("2147483647-2147483647-1");
    practiceEngine::setPracticeScore();
    EXPECT_EQ(practiceEngine::getSumScore(), INT_MAX);
}
