#pragma once
// The run manager: the game catalogue, the run of games being played and the flags every scene
// reads. One instance lives on an object of the first scene and survives every later scene load;
// others reach it through utilityEngine::Instance().
//
// It also owns the accessors of its stored settings (see SettingKeys.h). Those and the pure ladder
// rules are static, so a caller can use them even in a scene loaded without the splash before it.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"
#include "run/GameCatalogue.h"
#include "run/kavoGame.h"
#include "session/GameSession.h"

#include <array>
#include <string>
#include <vector>

class utilityEngine : public qe::Behaviour {
public:
    static constexpr int competitionLength = 10;
    static constexpr int gameTicks = 60;
    static constexpr int matchTarget = 999; // a match game ends only by the clock

    // Percent of the base target per competition turn.
    static constexpr std::array<int, competitionLength> competitionPercent = {60, 70, 80, 80,  85,
                                                                              85, 90, 90, 100, 100};
    // Bucks added to "GAMEBUCKS" when the game of a turn is won.
    static constexpr std::array<int, competitionLength> prizeLadder = {1000,  1000,  3000,   5000,   15000,
                                                                       25000, 50000, 150000, 250000, 500000};

    // The current run, in playing order, and the index into it: the session's, so every copy of the
    // run manager in one world reads the same run.
    std::vector<kavoGame>& gameList = GameSession::current().run.gameList;
    std::array<int, gameCount> scene = catalogueColumn(&CatalogueEntry::scene);
    std::array<int, gameCount> target = catalogueColumn(&CatalogueEntry::baseTarget);
    int& currentGame = GameSession::current().run.currentGame;

    static bool& enjoyMode() { return GameSession::current().run.enjoyMode; }
    static bool& isMultiplayerMode() { return GameSession::current().run.isMultiplayerMode; }
    static bool& needShowIntro() { return GameSession::current().run.needShowIntro; }
    static bool& rateShowed() { return GameSession::current().run.rateShowed; }

    static utilityEngine* Instance() { return instance(); }
    static utilityEngine*& instance() { return GameSession::current().singletons.utility; }

    static void describe(qe::Describer& d);
    void awake() override;
    void onDestroy() override;

    // Run builders. Each empties gameList, refills it and starts at its first game.
    void startGame();
    void startPracticeGame(int y);
    // False when a token of m is not a catalogue index 0..89: the run is left incomplete there and
    // the caller must not load a scene.
    bool startMultiGame(int id, std::string username, int userChar, int cup, std::string m);

    // The record at currentGame (a blank one, scene -1, before any builder ran).
    const kavoGame& getCurrentGame() const;
    // Moves to the next record and returns its scene build index (-1 past the end of the run).
    int nextGame();
    bool isLastGame() const;

    static int getCompetitionTarget(int turn, int target);
    static int getBucksFrom(int rank);
    // The ladder amount shown for a turn: the prizes of turns 0..rank added up (0 outside 0..9).
    static int getBucksSum(int rank);
    int decideStars(int i, int score) const;
    // The stars of a score against a game's target.
    static int starsFor(int target, int score);
    // The least score for one, two and three stars against a game's target.
    static std::array<int, 3> starThresholds(int target);
    static bool isEventScore();

    // Stored settings.
    static int getGameBucks();
    static void setGameBucks(int rank);
    static void splashStartGame();
    static bool needShowRate();
    static int getSound();
    static void setSound(int i);
    static bool showRate();
    static void setShowedRate(bool state);
    static void SetMultiState(bool state);
    static void GetMultiState();
    static bool showGameCenter();
    static void setGameCenter(bool state);

private:
    static constexpr std::array<int, gameCount> catalogueColumn(int CatalogueEntry::*column) {
        std::array<int, gameCount> out{};
        for (int i = 0; i < gameCount; ++i)
            out[i] = gameCatalogue[i].*column;
        return out;
    }
};
