#pragma once
// The games service's ids of our achievements and leaderboards: build configuration, as the
// service's console assigned them.
#include <string>

class GameServiceIds {
public:
    // One achievement per competition level won; the number is the bucks won up to that level.
    inline static const std::string achievement_win_1000 = "ach.quindle.win_1000";
    inline static const std::string achievement_win_2000 = "ach.quindle.win_2000";
    inline static const std::string achievement_win_5000 = "ach.quindle.win_5000";
    inline static const std::string achievement_win_10000 = "ach.quindle.win_10000";
    inline static const std::string achievement_win_25000 = "ach.quindle.win_25000";
    inline static const std::string achievement_win_50000 = "ach.quindle.win_50000";
    inline static const std::string achievement_win_100000 = "ach.quindle.win_100000";
    inline static const std::string achievement_win_250000 = "ach.quindle.win_250000";
    inline static const std::string achievement_win_500000 = "ach.quindle.win_500000";
    inline static const std::string achievement_win_1000000 = "ach.quindle.win_1000000";

    // The game-bucks total after each won competition level.
    inline static const std::string leaderboard_the_richest = "lb.quindle.the_richest";
    // The sum of the practice best scores after a new best.
    inline static const std::string leaderboard_the_best = "lb.quindle.the_best";
};
