#pragma once
// Which achievement a won competition level unlocks.
#include <string>

class achievementManager {
public:
    // rank: the 0-based level of the won game, 0 to 9; any other rank reports nothing.
    static void ReportAchievement(int rank);
    // The achievement id of a rank, or empty.
    static std::string achievementFor(int rank);
};
