// The game catalogue and the pure rules of the run manager: competition targets, the prize ladder
// and its running sums, practice stars and the event cups.
#include "RunSupport.h"

#include "platform/text/Text.h"
#include "run/GameCatalogue.h"
#include "run/utilityEngine.h"
#include "scene/multiEndEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

// The catalogue as the design table lays it out: three blocks of (index, scene, base target).
// clang-format off
const int designTable[30][9] = {
    { 0,  7, 27, 30, 37, 32, 60, 77, 36},
    { 1, 20, 42, 31, 38, 20, 61, 79, 24},
    { 2, 17, 13, 32, 21, 48, 62, 91, 15},
    { 3, 29, 23, 33, 12, 22, 63, 58, 33},
    { 4, 11, 28, 34, 41, 32, 64, 94, 32},
    { 5, 26, 15, 35, 42,  9, 65, 95, 30},
    { 6, 13, 19, 36, 30, 25, 66, 88, 28},
    { 7, 39, 18, 37, 22,  5, 67, 65, 12},
    { 8, 15, 27, 38, 45, 19, 68, 64, 34},
    { 9, 50, 31, 39, 46, 36, 69, 74, 24},
    {10, 52, 27, 40, 47, 42, 70, 68, 24},
    {11, 18, 28, 41, 34, 28, 71, 81,  8},
    {12, 19, 10, 42, 49, 36, 72, 92, 18},
    {13, 48, 31, 43, 44,  7, 73, 76, 30},
    {14, 43,  5, 44, 51, 27, 74, 89, 24},
    {15, 10, 21, 45, 40, 27, 75, 85, 39},
    {16, 16, 27, 46, 53, 38, 76, 87, 34},
    {17, 24, 20, 47,  9, 40, 77, 86, 22},
    {18, 25, 16, 48, 55, 38, 78, 80, 50},
    {19, 54, 36, 49, 56, 21, 79, 82,  9},
    {20, 27,  5, 50, 57, 40, 80, 66, 14},
    {21, 28, 27, 51, 63, 28, 81, 62, 30},
    {22, 14, 19, 52, 75, 30, 82, 93, 24},
    {23, 23,  3, 53, 67,  6, 83, 59, 24},
    {24, 31, 20, 54, 73, 16, 84, 71, 24},
    {25, 32, 23, 55, 70, 24, 85, 60, 18},
    {26, 33, 14, 56, 83,  9, 86, 78, 26},
    {27,  8, 27, 57, 61, 22, 87, 96, 22},
    {28, 35, 16, 58, 84,  8, 88, 69, 28},
    {29, 36, 18, 59, 72, 21, 89, 90, 20},};
// clang-format on

} // namespace

// Each table row holds three triples of index, scene and base target. In the first row, block 1
// reads columns 3 to 5: index 30, scene 37, target 32. Every triple is compared with the catalogue
// and with the columns a newly built manager holds.
TEST(Catalogue, EveryRowMatchesTheDesignTable) {
    utilityEngine u; // the manager's own columns are filled from the catalogue
    int seen = 0;
    for (const auto& row : designTable) {
        for (int block = 0; block < 3; ++block) {
            const int i = row[3 * block], sceneIndex = row[3 * block + 1], base = row[3 * block + 2];
            // A bad index must end the test at once, because the lines below use it as a subscript
            // into three arrays.
            ASSERT_GE(i, 0);
            ASSERT_LT(i, gameCount);
            EXPECT_EQ(gameCatalogue[i].index, i);
            EXPECT_EQ(gameCatalogue[i].scene, sceneIndex) << "index " << i;
            EXPECT_EQ(gameCatalogue[i].baseTarget, base) << "index " << i;
            EXPECT_EQ(u.scene[i], sceneIndex) << "index " << i;
            EXPECT_EQ(u.target[i], base) << "index " << i;
            ++seen;
        }
    }
    // Thirty rows of three blocks give 90 comparisons, so a game added to the catalogue without a
    // table entry shows up here.
    EXPECT_EQ(seen, gameCount);
}

// The sorted scene column must be an unbroken run of numbers. A duplicate or a gap both push some
// element off firstGameScene + i, so one comparison per element finds either.
TEST(Catalogue, SceneColumnIsAPermutationOfTheGameScenes) {
    std::array<int, gameCount> scenes{};
    for (int i = 0; i < gameCount; ++i)
        scenes[i] = gameCatalogue[i].scene;
    std::sort(scenes.begin(), scenes.end());
    for (int i = 0; i < gameCount; ++i)
        ASSERT_EQ(scenes[i], firstGameScene + i);
    // Ties the two bounds to the game count: 90 scenes starting at 7 end at 96.
    EXPECT_EQ(scenes.back(), lastGameScene);
}

TEST(Catalogue, CompetitionTargetsTruncate) {
    struct Case {
        int base, turn, want;
    };
    // The rows with base 100 spell out the percentage of each turn: 60, 70, 80, 80, 85, 85, 90,
    // 90, 100, 100. The others show the fraction being dropped: 27 at turn 0 is 16.2 and gives 16,
    // 19 at turn 4 is 16.15 and gives 16. A turn outside 0 to 9 returns the base unchanged, as
    // with -1 and 10.
    const Case cases[] = {
        {27, 0, 16},   {5, 1, 3},    {3, 0, 1},    {50, 6, 45},  {42, 9, 42},  {42, 8, 42},
        {19, 4, 16},   {31, 2, 24},  {5, 0, 3},    {100, 0, 60}, {100, 1, 70}, {100, 2, 80},
        {100, 3, 80},  {100, 4, 85}, {100, 5, 85}, {100, 6, 90}, {100, 7, 90}, {100, 8, 100},
        {100, 9, 100}, {27, -1, 27}, {27, 10, 27}, {0, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utilityEngine::getCompetitionTarget(c.turn, c.base), c.want)
            << "base " << c.base << " turn " << c.turn;
}

TEST(Catalogue, PrizeLadderAndItsRunningSums) {
    // The sums are what the scoreboard shows per turn, written with '.' between thousands.
    struct Case {
        int rank, prize;
        const char* shown;
    };
    // The second column is the prize of that rank alone, the third the sum of all prizes up to it.
    // For rank 4 that is 1000 + 1000 + 3000 + 5000 + 15000 = 25000. Ranks -1 and 10 lie outside
    // the ladder and yield 0 for both, not the full sum.
    const Case cases[] = {
        {0, 1000, "1.000"},     {1, 1000, "2.000"},       {2, 3000, "5.000"},    {3, 5000, "10.000"},
        {4, 15000, "25.000"},   {5, 25000, "50.000"},     {6, 50000, "100.000"}, {7, 150000, "250.000"},
        {8, 250000, "500.000"}, {9, 500000, "1.000.000"}, {-1, 0, "0"},          {10, 0, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utilityEngine::getBucksFrom(c.rank), c.prize) << "rank " << c.rank;
        EXPECT_EQ(qe::groupThousands(utilityEngine::getBucksSum(c.rank), '.'), c.shown) << "rank " << c.rank;
    }
}

TEST(Catalogue, PracticeStarsUseTheBaseTarget) {
    utilityEngine u;
    struct Case {
        int index, score, stars;
    };
    // Three stars need the whole base target, two need three quarters and one needs half, each
    // rounded down. The cases sit on both sides of every threshold: for base 27, 20.25 becomes 20,
    // so score 20 earns two stars and 19 only one.
    const Case cases[] = {
        // index 0, base 27: thresholds 27, 20, 13
        {0, 27, 3},
        {0, 40, 3},
        {0, 26, 2},
        {0, 20, 2},
        {0, 19, 1},
        {0, 13, 1},
        {0, 12, 0},
        {0, -3, 0},
        // index 23, base 3: thresholds 3, 2, 1
        {23, 3, 3},
        {23, 2, 2},
        {23, 1, 1},
        {23, 0, 0},
        // index 14, base 5: floor(3.75) = 3, floor(2.5) = 2
        {14, 4, 2},
        {14, 3, 2},
        {14, 2, 1},
        {14, 1, 0},
        // index 78, base 50: 37 and 25
        {78, 49, 2},
        {78, 37, 2},
        {78, 36, 1},
        {78, 25, 1},
        {78, 24, 0},
        // no such game
        {-1, 100, 0},
        {90, 100, 0},
    };
    // Score 100 would beat every base target in the table, so the 0 stars for indexes -1 and 90
    // come from the index being rejected.
    for (const Case& c : cases)
        EXPECT_EQ(u.decideStars(c.index, c.score), c.stars) << "index " << c.index << " score " << c.score;
}

TEST(Catalogue, OnlyCupsThirteenAndFifteenAreEventGames) {
    struct Case {
        int cup;
        bool event;
    };
    for (Case c : {Case{0, false}, Case{1, false}, Case{12, false}, Case{13, true}, Case{14, false},
                   Case{15, true}, Case{16, false}, Case{-13, false}}) {
        // multiCup() hands out a reference to shared state, and isEventScore() takes no argument,
        // so the cup has to be set before each call.
        multiEndEngine::multiCup() = c.cup;
        EXPECT_EQ(utilityEngine::isEventScore(), c.event) << "cup " << c.cup;
    }
    // The cup outlives this test, so it is set back to 0 to keep later tests in the same process
    // from seeing an event cup.
    multiEndEngine::multiCup() = 0;
}

// The thresholds the practice page shows are the rating's own: each is the least score of its
// rating (or of a better one, where a small target makes two meet), one point less rates lower.
TEST(Catalogue, StarThresholdsAreTheLeastScoreOfEachRating) {
    for (int target = 1; target <= 60; ++target) {
        const std::array<int, 3> least = utilityEngine::starThresholds(target);
        // The array runs from one star up to three, hence the stars - 1. The first check is "at
        // least" because thresholds can coincide: for target 2, half is 1 and three quarters is
        // 1.5, cut to 1, so score 1 already earns two stars.
        for (int stars = 1; stars <= 3; ++stars) {
            const int at = least[stars - 1];
            EXPECT_GE(utilityEngine::starsFor(target, at), stars) << "target " << target;
            EXPECT_LT(utilityEngine::starsFor(target, at - 1), stars) << "target " << target;
        }
    }
}

TEST(Catalogue, EveryGameSceneLeadsBackToItsRow) {
    for (const CatalogueEntry& e : gameCatalogue)
        EXPECT_EQ(catalogueIndexOf(e.scene), e.index);
    // Game scenes run from 7 to 96, so 6 and 97 are the nearest numbers outside on either side.
    // They must give -1 and not a neighbouring row.
    for (int scene : {0, 1, 2, 6, 97, 98, -1})
        EXPECT_EQ(catalogueIndexOf(scene), -1) << scene;
}
