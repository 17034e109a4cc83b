// The stored settings of the run manager and the dash-joined lists, on the runtime's real store.
#include "RunSupport.h"

#include "platform/settings/SettingsStore.h"
#include "run/DashList.h"
#include "run/SettingKeys.h"
#include "run/utilityEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using runtest::RunWorld;

namespace {

// What a later launch would read: the settings file as it is on disk now.
qe::SettingsStore onDisk(RunWorld& r) {
    // A separate store reading the same file sees only what has been flushed. Values that the
    // runtime's own store still holds in memory do not appear here.
    qe::SettingsStore s(r.w.rt->settings->filePath());
    s.load();
    return s;
}

} // namespace

TEST(RunSettings, FreshInstallDefaults) {
    RunWorld r;
    // The flag starts as true, so the false below must come from GetMultiState() finding no stored
    // value.
    utilityEngine::isMultiplayerMode() = true;
    utilityEngine::GetMultiState();
    EXPECT_FALSE(utilityEngine::isMultiplayerMode()); // the main menu opens at launch
    EXPECT_EQ(utilityEngine::getGameBucks(), 0);
    EXPECT_EQ(utilityEngine::getSound(), 1);
    EXPECT_FALSE(utilityEngine::showRate());
    EXPECT_FALSE(utilityEngine::needShowRate());
    // The stored value records a failed sign-in, so an absent key means no failure and the
    // automatic sign-in stays on.
    EXPECT_TRUE(utilityEngine::showGameCenter()); // automatic sign-in

    std::array<int, settingKeys::practiceScoreCount> bests;
    // Filled with 9 so that a written 0 can be told from an element that was never touched.
    bests.fill(9);
    readDashList(r.w.rt->settings->getString(settingKeys::gameScores), bests);
    EXPECT_EQ(bests[0], 0); // an absent list is one empty piece
    std::array<int, settingKeys::shopItemCount> owned{};
    readDashList(r.w.rt->settings->getString(settingKeys::gameBucksShop), owned);
    EXPECT_TRUE(std::all_of(owned.begin(), owned.end(), [](int v) { return v == 0; }));
}

TEST(RunSettings, LaunchCountAllowsTheRatePromptFromTheSecondLaunch) {
    RunWorld r;
    utilityEngine::splashStartGame();
    // Reading the count from disk shows that splashStartGame() flushes it, which lets the next
    // launch continue from it. The prompt is held back at 1 and allowed at 2.
    EXPECT_EQ(onDisk(r).getInt(settingKeys::gameOpenCount), 1);
    EXPECT_FALSE(utilityEngine::needShowRate());
    utilityEngine::splashStartGame();
    EXPECT_EQ(onDisk(r).getInt(settingKeys::gameOpenCount), 2);
    EXPECT_TRUE(utilityEngine::needShowRate());
}

TEST(RunSettings, BucksAddTheLadderPrizeOfEachWonTurn) {
    RunWorld r;
    struct Case {
        int rank, total;
    };
    // The totals build on one another, so the order of the cases matters. Rank 4 adds 15000 to
    // 10000 and gives 25000; ranks -1 and 10 earn nothing and leave the total as it was.
    const Case cases[] = {{0, 1000},  {1, 2000},   {2, 5000},   {-1, 5000},   {3, 10000},  {4, 25000},
                          {5, 50000}, {6, 100000}, {7, 250000}, {10, 250000}, {8, 500000}, {9, 1000000}};
    for (const Case& c : cases) {
        utilityEngine::setGameBucks(c.rank);
        EXPECT_EQ(utilityEngine::getGameBucks(), c.total) << "rank " << c.rank;
        EXPECT_EQ(onDisk(r).getInt(settingKeys::gameBucks), c.total) << "rank " << c.rank;
    }
}

TEST(RunSettings, BucksNeverWrapToNegative) {
    RunWorld r;
    // The rank 9 prize of 500000 would bring this to 2147500000, which is 16353 more than an int
    // can hold. The total must stop at 2147483647.
    r.w.rt->settings->setInt(settingKeys::gameBucks, 2147000000);
    utilityEngine::setGameBucks(9);
    EXPECT_EQ(utilityEngine::getGameBucks(), 2147483647);
}

TEST(RunSettings, FlagsAreStoredInTheirEncodingsAndFlushed) {
    RunWorld r;
    struct Case {
        void (*write)();
        const char* key;
        int stored;
    };
    // Each setting is written with both values, so the second write has to replace the first. The
    // sign-in flag is stored inverted: setGameCenter(false) writes 1, because the key records the
    // failure.
    const Case cases[] = {
        {[] { utilityEngine::setSound(0); }, settingKeys::sound, 0},
        {[] { utilityEngine::setSound(1); }, settingKeys::sound, 1},
        {[] { utilityEngine::setShowedRate(true); }, settingKeys::rateUs, 1},
        {[] { utilityEngine::setShowedRate(false); }, settingKeys::rateUs, 0},
        {[] { utilityEngine::setGameCenter(false); }, settingKeys::gameCenterFailed, 1},
        {[] { utilityEngine::setGameCenter(true); }, settingKeys::gameCenterFailed, 0},
    };
    for (const Case& c : cases) {
        c.write();
        // The fallback of -1 separates a key missing from the file from a stored 0.
        EXPECT_EQ(onDisk(r).getInt(c.key, -1), c.stored) << c.key;
    }

    utilityEngine::setSound(0);
    EXPECT_EQ(utilityEngine::getSound(), 0);
    utilityEngine::setShowedRate(true);
    EXPECT_TRUE(utilityEngine::showRate());
    utilityEngine::setGameCenter(false); // a failed sign-in: no automatic one next launch
    EXPECT_FALSE(utilityEngine::showGameCenter());
}

TEST(RunSettings, MultiStateSetsTheFlagAndWaitsForTheNextFlush) {
    RunWorld r;
    utilityEngine::SetMultiState(true);
    EXPECT_TRUE(utilityEngine::isMultiplayerMode());
    // The runtime's store already returns the new value while the file has no such key yet:
    // SetMultiState() writes without flushing.
    EXPECT_EQ(r.w.rt->settings->getInt(settingKeys::gameMultiplayer), 1);
    EXPECT_FALSE(onDisk(r).hasKey(settingKeys::gameMultiplayer));

    utilityEngine::isMultiplayerMode() = false; // a new launch
    utilityEngine::GetMultiState();
    EXPECT_TRUE(utilityEngine::isMultiplayerMode());

    // A flush writes the whole store and not just the key being set, so the waiting multiplayer
    // value reaches the disk with the sound setting.
    utilityEngine::setSound(1); // any flushing write carries it along
    EXPECT_EQ(onDisk(r).getInt(settingKeys::gameMultiplayer), 1);

    utilityEngine::SetMultiState(false);
    EXPECT_FALSE(utilityEngine::isMultiplayerMode());
    // Set to the opposite first, so the false below has to come from the stored value and not from
    // the SetMultiState() call above.
    utilityEngine::isMultiplayerMode() = true;
    utilityEngine::GetMultiState();
    EXPECT_FALSE(utilityEngine::isMultiplayerMode());

    r.w.rt->settings->setInt(settingKeys::gameMultiplayer, 2); // only 1 means the multiplayer home
    utilityEngine::GetMultiState();
    EXPECT_FALSE(utilityEngine::isMultiplayerMode());
}

TEST(DashList, WritesEveryElementJoinedByDashes) {
    // Three leading elements and 87 zeros make up the 90. Trailing zeros are written out too, so
    // the text always has as many pieces as the array has elements.
    std::array<int, 90> bests{};
    bests[1] = 15;
    bests[2] = 3;
    std::string text = writeDashList(bests);
    std::string want = "0-15-3";
    for (int i = 0; i < 87; ++i)
        want += "-0";
    EXPECT_EQ(text, want);

    std::array<int, 3> small = {12, 0, 7};
    EXPECT_EQ(writeDashList(small), "12-0-7");
    // A negative value is written as 0. Its minus sign would look like a separator: "-4-5" would
    // be read as an empty piece, then 4, then 5.
    std::array<int, 2> negative = {-4, 5};
    EXPECT_EQ(writeDashList(negative), "0-5");
    EXPECT_EQ(writeDashList(std::span<const int>{}), "");
}

TEST(DashList, ReadsLenientlyAndKeepsElementsBeyondThePieces) {
    struct Case {
        const char* text;
        int pieces;
        std::vector<int> want; // of five elements that were all 7 before
    };
    // A piece that is not made of digits alone, is empty, or does not fit an int becomes 0 and
    // reading goes on, so "5--9" gives 5, 0, 9. Elements past the last piece keep their old 7.
    // Even an empty text counts as one piece and sets the first element to 0.
    const Case cases[] = {
        {"5--9", 3, {5, 0, 9, 7, 7}},          {"", 1, {0, 7, 7, 7, 7}},
        {"4-x-6", 3, {4, 0, 6, 7, 7}},         {"1-2-3-4-5", 5, {1, 2, 3, 4, 5}},
        {"12a-+3- 4", 3, {0, 0, 0, 7, 7}},     {"-", 2, {0, 0, 7, 7, 7}},
        {"99999999999-8", 2, {0, 8, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        std::vector<int> v(5, 7);
        EXPECT_EQ(readDashList(c.text, v), c.pieces) << c.text;
        EXPECT_EQ(v, c.want) << c.text;
    }
}

TEST(DashList, AnOverlongListNeverWritesPastTheArray) {
    // Fifteen shop flags between two guards; the stored value has twenty pieces.
    std::array<int, 17> memory;
    memory.fill(-1);
    // The span covers elements 1 to 15, which leaves 0 and 16 as guards that still hold -1 unless
    // something writes outside it.
    std::span<int> owned(memory.data() + 1, 15);
    std::string text = "1";
    for (int i = 1; i < 20; ++i)
        text += "-1";
    // The result counts the pieces in the text, not the elements written, so a caller can tell
    // that 20 pieces met only 15 places.
    EXPECT_EQ(readDashList(text, owned), 20);
    EXPECT_EQ(memory.front(), -1);
    EXPECT_EQ(memory.back(), -1);
    EXPECT_TRUE(std::all_of(owned.begin(), owned.end(), [](int v) { return v == 1; }));
}

TEST(DashList, RoundTripsThroughTheStore) {
    RunWorld r;
    std::array<int, 15> owned{};
    // The first, middle and last flags are set, so a list that is shifted or cut short would not
    // compare equal.
    owned[0] = owned[7] = owned[14] = 1;
    r.w.rt->settings->setString(settingKeys::gameBucksShop, writeDashList(owned));
    // Setting the string through the store does not by itself put it on disk, so the flush must
    // come before onDisk() reads the file.
    r.w.rt->settings->flush();
    std::array<int, 15> back{};
    EXPECT_EQ(readDashList(onDisk(r).getString(settingKeys::gameBucksShop), back), 15);
    EXPECT_EQ(back, owned);
}
