#pragma once
// The score state of the game being played, and its display on the scene's heads-up display.
//
// The state lives in the game session (one set per world), reset when each game scene starts, and
// changed directly by the throw controller and the scoring props. The display follows it at every
// physics step: the points still missing in a competition, the score (or the match total so far
// plus the score) otherwise.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "session/GameSession.h"

#include <string>
#include <vector>

class scoreBoardEngine : public qe::Behaviour {
public:
    static int& score() { return GameSession::current().scoreBoard.score; }
    static int& shootedCount() { return GameSession::current().scoreBoard.shootedCount; }
    static int& target() { return GameSession::current().scoreBoard.target; }
    static int& gameSceneNumber() { return GameSession::current().scoreBoard.gameSceneNumber; }
    static int& rank() { return GameSession::current().scoreBoard.rank; }
    static std::string& currentBucket() { return GameSession::current().scoreBoard.currentBucket; }
    // 1: show the points still missing; 0: show the score
    static int& boardType() { return GameSession::current().scoreBoard.boardType; }
    static std::vector<std::string>& scoredNames() { return GameSession::current().scoreBoard.scoredNames; }

    static void setDefaultScoreBoard() {
        score() = 0;
        shootedCount() = 0;
        target() = 1;
        rank() = 0;
        scoredNames().clear();
    }
    static bool isGameWin() { return target() - score() <= 0; }
    static bool isGameFinished() { return isGameWin(); }

    // Editor-set references into the display.
    qe::ObjRef textScoreTitle; // label above the number
    qe::ObjRef textScore;      // the number
    qe::ObjRef textLvl;        // the ladder amount
    qe::ObjRef gLevel;         // ladder display
    qe::ObjRef gBucket;        // ladder display
    qe::ObjRef gAim;           // target display
    qe::ObjRef iScoreBoard1;   // badge shown once the target is reached

    // The ladder amount of each competition turn: the prizes up to that turn added up.
    std::vector<std::string> bucket = {"1.000",  "2.000",   "5.000",   "10.000",  "25.000",
                                       "50.000", "100.000", "250.000", "500.000", "1.000.000"};

    static void describe(qe::Describer& d);

    void start() override;
    void fixedUpdate() override;

    // The number the board shows in a game that is not a competition.
    static int shownScore();
};
