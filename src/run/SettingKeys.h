#pragma once
// Every key the game keeps in the settings store. Each has one owner that writes it; everybody else
// goes through the owner's accessors and never touches the store directly.
//
// key               type    default               owner
// GAMEBUCKS         int     0                     utilityEngine: lifetime bucks won, only grows
// GAMEOPENCOUNT     int     0                     utilityEngine: launches counted by the splash
// Sound             int     1                     utilityEngine: 1 on, 0 off
// RATEUS            int     0                     utilityEngine: 1 once the rate prompt was accepted
// GAMEMULTIPLAYER   int     0                     utilityEngine: 1 if the player was last in the
//                                                 multiplayer section (written without a flush)
// DIZUZAVIRUROVI1   int     0                     utilityEngine: 1 after a failed games-service
//                                                 sign-in, so none is started by itself
// GAMELANGUAGE      int     the device language   languageManager: 0 en, 1 tr, 2 es, 3 el, 4 ro
// GAMESCORES        string  ""                    practiceEngine: 90 practice bests, a dash list
// GAMEBUCKSSHOP     string  ""                    shopEngine: 15 ownership flags, a dash list
// MULTIUSERID       int     0                     WSUtility: the web service's user id (no flush)
// MULTISERVER       string  ""                    the program (src/app/main.cpp), read only: the
//                                                 web service's address, as --server gives it
// SWIPEHINT         int     0                     swipeHint: 1 once the player has thrown, so the
//                                                 first-launch hand never shows again

namespace settingKeys {
inline constexpr const char* gameBucks = "GAMEBUCKS";
inline constexpr const char* gameOpenCount = "GAMEOPENCOUNT";
inline constexpr const char* sound = "Sound";
inline constexpr const char* rateUs = "RATEUS";
inline constexpr const char* gameMultiplayer = "GAMEMULTIPLAYER";
inline constexpr const char* gameCenterFailed = "DIZUZAVIRUROVI1";
inline constexpr const char* gameLanguage = "GAMELANGUAGE";
inline constexpr const char* gameScores = "GAMESCORES";
inline constexpr const char* gameBucksShop = "GAMEBUCKSSHOP";
inline constexpr const char* multiUserId = "MULTIUSERID";
inline constexpr const char* multiServer = "MULTISERVER";
inline constexpr const char* swipeHint = "SWIPEHINT";

inline constexpr int practiceScoreCount = 90; // elements of GAMESCORES
inline constexpr int shopItemCount = 15;      // elements of GAMEBUCKSSHOP
} // namespace settingKeys
