#pragma once
// The score state of the game being played: one set for the whole process, reset when each game
// scene starts, and changed directly by the throw controller and the scoring props.
#include <string>

class scoreBoardEngine {
public:
    inline static int score = 0;
    inline static int shootedCount = 0;
    inline static int target = 1;
    inline static int gameSceneNumber = 0;
    inline static int rank = 0;
    inline static std::string currentBucket;
    inline static int boardType = 0;

    static void setDefaultScoreBoard() {
        score = 0;
        shootedCount = 0;
        target = 1;
        rank = 0;
    }
    static bool isGameWin() { return target - score <= 0; }
    static bool isGameFinished() { return isGameWin(); }
};
