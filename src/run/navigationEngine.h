#pragma once
// Every move between scenes. Each route loads one scene of the build list by index at the end of the
// frame; only the surviving singletons stay. The store links leave the game for the platform's
// application store.
#include <string>

class navigationEngine {
public:
    // Build indexes.
    static constexpr int sceneSplash = 0;
    static constexpr int sceneHome = 1;
    static constexpr int sceneWinner = 2;
    static constexpr int sceneMultiHome = 3;
    static constexpr int sceneMultiEnd = 4;
    static constexpr int sceneLeaderboard = 5;
    static constexpr int sceneMyGames = 6;
    // 7 to 96: the ninety games, by the catalogue's scene column.
    static constexpr int sceneMyEvent = 97;
    static constexpr int sceneEventEnd = 98;

    static void actionGoHome();
    static void actionGoWinner();
    static void actionGoMultiHome();
    static void actionGoMultiEnd();
    static void actionGoLeaderboard();
    static void actionGoMyGames();
    static void actionGoMyEvent();
    static void actionGoEventEnd();

    // Build a run with utilityEngine, then load its first game.
    static void actionStartNewGame();
    static void actionStartPracticeGame(int rank);
    // Loads nothing when the game list is bad.
    static void actionStartMultiGame(int id, std::string username, int userChar, int cup, std::string scenes);

    // The next game of the run; after its last game the winner screen (competition or practice),
    // the event result (match id 0 or less) or the match result.
    static void actionNextGame();
    // The current game again; the run keeps its position.
    static void actionPlayAgain();
    // The scene that is loaded now, again.
    static void actionReloadScene();

    // The store page of this application; `direct` is not used.
    static void actionRate(bool direct);
    // The store's search for every application of the same publisher.
    static void actionMoreGames();

    // Whether the build list has a scene at this index (whether it then loads is known only then).
    static bool canLoad(int index);

    // The two store links, from BuildConfig.h.
    static std::string storePageUrl();
    static std::string publisherSearchUrl();

private:
    static void load(int index);
    static void loadCurrentGame();
};
