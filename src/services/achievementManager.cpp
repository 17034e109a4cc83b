/*
 * Maps the rank of a won level to an achievement id and hands it to leaderboardManager, which does
 * the actual reporting. Each rank has its own case, so a new level needs one here too.
 */
#include "services/achievementManager.h"

#include "services/GameServiceIds.h"
#include "services/leaderboardManager.h"

std::string achievementManager::achievementFor(int rank) {
    switch (rank) {
    case 0:
        return GameServiceIds::achievement_win_1000;
    case 1:
        return GameServiceIds::achievement_win_2000;
    case 2:
        return GameServiceIds::achievement_win_5000;
    case 3:
        return GameServiceIds::achievement_win_10000;
    case 4:
        return GameServiceIds::achievement_win_25000;
    case 5:
        return GameServiceIds::achievement_win_50000;
    case 6:
        return GameServiceIds::achievement_win_100000;
    case 7:
        return GameServiceIds::achievement_win_250000;
    case 8:
        return GameServiceIds::achievement_win_500000;
    case 9:
        return GameServiceIds::achievement_win_1000000;
    default:
        // The empty id, also given for negative ranks, is what tells ReportAchievement to send
        // nothing.
        return {};
    }
}

void achievementManager::ReportAchievement(int rank) {
    std::string id = achievementFor(rank);
    if (!id.empty()) leaderboardManager::ReportAchievement(id);
}
