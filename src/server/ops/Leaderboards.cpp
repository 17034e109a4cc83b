// The cup and points leaderboards.
#include "server/store/Leaderboards.h"
#include "server/ops/Ops.h"

namespace server {

Envelope wsLeaderboard(Request& request) {
    long long board = 0;
    if (auto refused = fieldRefusal(request, intField(request.form, "leaderboardType", board)))
        return *refused;
    // The range is checked on the 64-bit value, before the cast to int. Otherwise 4294967296 could
    // narrow to 0 and pass as the first board.
    if (board < 0 || board >= leaderboardCount) return request.refuse("leaderboard_type", "leaderboard_type");
    std::vector<LeaderboardRow> rows;
    if (!leaderboard(request.db, static_cast<int>(board), rows))
        return request.refuse(refusal::busy, "refuse_busy");
    qe::Json list = qe::Json::array();
    // Rows go out in the order the store gave them, and rank is taken from the row, not counted
    // here.
    for (const LeaderboardRow& r : rows)
        list.push_back(
            {{"rank", r.rank}, {"username", r.username}, {"score", r.score}, {"userChar", r.userChar}});
    return Envelope::success(std::move(list));
}

} // namespace server
