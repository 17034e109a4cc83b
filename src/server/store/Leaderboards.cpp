/*
 * Reads one ranking from the players table. The board number picks a fixed statement, the
 * statement does the filtering, ordering and limiting, and leaderboard() turns the returned rows
 * into ranked entries inside a read transaction.
 */
#include "server/store/Leaderboards.h"

namespace server {

namespace {

// One statement per board, each ordered along its own index (migration 4).
const char* const boardSql[leaderboardCount] = {
    "SELECT username, bronze_wins, user_char FROM players WHERE is_bot = 0 AND bronze_wins > 0 "
    "ORDER BY bronze_wins DESC, bronze_at, id LIMIT ?",
    "SELECT username, silver_wins, user_char FROM players WHERE is_bot = 0 AND silver_wins > 0 "
    "ORDER BY silver_wins DESC, silver_at, id LIMIT ?",
    "SELECT username, gold_wins, user_char FROM players WHERE is_bot = 0 AND gold_wins > 0 "
    "ORDER BY gold_wins DESC, gold_at, id LIMIT ?",
    "SELECT username, allstar_wins, user_char FROM players WHERE is_bot = 0 AND allstar_wins > 0 "
    "ORDER BY allstar_wins DESC, allstar_at, id LIMIT ?",
    "SELECT username, point, user_char FROM players WHERE is_bot = 0 AND point > 0 "
    "ORDER BY point DESC, point_at, id LIMIT ?",
};

} // namespace

bool leaderboard(db::Database& db, int board, std::vector<LeaderboardRow>& out) {
    // The number indexes boardSql directly, so this test has to come first; a refused board leaves
    // `out` as it was.
    if (board < 0 || board >= leaderboardCount) return false;
    return db.transact(db::Mode::read, [&](db::Tx& tx) {
        out.clear();
        db::Rows r = tx.query(boardSql[board], {static_cast<long long>(leaderboardRows)});
        // Rank is the row's position, so ties still get different ranks: two players with 7 wins
        // at the top become 1 and 2.
        for (size_t i = 0; i < r.size(); ++i)
            out.push_back(
                {static_cast<int>(i) + 1, r.text(i, 0), r.integer(i, 1), static_cast<int>(r.integer(i, 2))});
        return tx.ok();
    }) == db::Outcome::committed;
}

} // namespace server
