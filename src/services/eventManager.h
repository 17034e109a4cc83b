#pragma once
// The game's analytics events, one operation each. Those with data send one parameter, "data",
// holding one text; integers are written in decimal, flags as "True" or "False".
#include <string>

class eventManager {
public:
    static void eventOpenGame(const std::string& version);
    // rank and scene run together with no separator: "rank: 3scene: 12, isWin: False, ..."
    static void eventGameFinish(int rank, int scene, bool enjoyMode, bool isWin);
    static void eventRewardNotReady();
    static void eventRateShow();
    static void eventRateYes();
    static void eventRateNo();
    static void eventWinGame(bool win); // the argument is not sent
    static void eventStartGame();
    static void eventStartPractice(int levels);
    static void eventRewardShow();
};
