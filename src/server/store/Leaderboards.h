#pragma once
// The cup leaderboards: wins of each cup, and total points. Only people are ranked (bots are the
// service's stand-ins, not players to beat), only those with at least one of the figure, best
// first; on a tie whoever reached the figure first ranks higher, then the older player.
#include "server/db/Database.h"

#include <string>
#include <vector>

namespace server {

// "leaderboardType": bronze, silver, gold and allstar wins (0 to 3), total points (4).
inline constexpr int leaderboardCount = 5;
inline constexpr int leaderboardRows = 100;

struct LeaderboardRow {
    int rank = 0; // from 1
    std::string username;
    long long score = 0;
    int userChar = 0;
};

// False when the database failed. `board` must be 0 to leaderboardCount - 1.
bool leaderboard(db::Database& db, int board, std::vector<LeaderboardRow>& out);

} // namespace server
