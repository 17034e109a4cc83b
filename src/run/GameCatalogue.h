#pragma once
// The ninety games. The catalogue index (the row) is a game's identity everywhere outside the scene
// loader: practice bests, stars and the game lists the web service sends. The scene column holds
// every game scene of the build list (7 to 96) exactly once.
#include <array>
#include <cstddef>

struct CatalogueEntry {
    int index;      // catalogue index, equal to the row's position
    int scene;      // build index of the game's scene
    int baseTarget; // points to win in practice; a competition turn takes a percentage of it
};

inline constexpr int gameCount = 90;
inline constexpr int firstGameScene = 7;
inline constexpr int lastGameScene = 96;

// clang-format off
inline constexpr std::array<CatalogueEntry, gameCount> gameCatalogue = {{
    // index, scene, base target
    { 0,  7, 27}, { 1, 20, 42}, { 2, 17, 13}, { 3, 29, 23}, { 4, 11, 28},
    { 5, 26, 15}, { 6, 13, 19}, { 7, 39, 18}, { 8, 15, 27}, { 9, 50, 31},
    {10, 52, 27}, {11, 18, 28}, {12, 19, 10}, {13, 48, 31}, {14, 43,  5},
    {15, 10, 21}, {16, 16, 27}, {17, 24, 20}, {18, 25, 16}, {19, 54, 36},
    {20, 27,  5}, {21, 28, 27}, {22, 14, 19}, {23, 23,  3}, {24, 31, 20},
    {25, 32, 23}, {26, 33, 14}, {27,  8, 27}, {28, 35, 16}, {29, 36, 18},
    {30, 37, 32}, {31, 38, 20}, {32, 21, 48}, {33, 12, 22}, {34, 41, 32},
    {35, 42,  9}, {36, 30, 25}, {37, 22,  5}, {38, 45, 19}, {39, 46, 36},
    {40, 47, 42}, {41, 34, 28}, {42, 49, 36}, {43, 44,  7}, {44, 51, 27},
    {45, 40, 27}, {46, 53, 38}, {47,  9, 40}, {48, 55, 38}, {49, 56, 21},
    {50, 57, 40}, {51, 63, 28}, {52, 75, 30}, {53, 67,  6}, {54, 73, 16},
    {55, 70, 24}, {56, 83,  9}, {57, 61, 22}, {58, 84,  8}, {59, 72, 21},
    {60, 77, 36}, {61, 79, 24}, {62, 91, 15}, {63, 58, 33}, {64, 94, 32},
    {65, 95, 30}, {66, 88, 28}, {67, 65, 12}, {68, 64, 34}, {69, 74, 24},
    {70, 68, 24}, {71, 81,  8}, {72, 92, 18}, {73, 76, 30}, {74, 89, 24},
    {75, 85, 39}, {76, 87, 34}, {77, 86, 22}, {78, 80, 50}, {79, 82,  9},
    {80, 66, 14}, {81, 62, 30}, {82, 93, 24}, {83, 59, 24}, {84, 71, 24},
    {85, 60, 18}, {86, 78, 26}, {87, 96, 22}, {88, 69, 28}, {89, 90, 20},
}};
// clang-format on

// A row typed out of place would silently swap two games' identities; catch it when compiling.
constexpr bool catalogueRowsInOrder() {
    for (std::size_t i = 0; i < gameCatalogue.size(); ++i)
        if (gameCatalogue[i].index != static_cast<int>(i)) return false;
    return true;
}
static_assert(catalogueRowsInOrder(), "catalogue rows must be listed by index");

// The catalogue index of the game whose scene has this build index; -1 for a scene that is no game.
constexpr int catalogueIndexOf(int scene) {
    for (const CatalogueEntry& e : gameCatalogue)
        if (e.scene == scene) return e.index;
    return -1;
}
