/*
 * Opens a match with its seats and draws the games for it. createMatch writes within the caller's
 * transaction, and drawScenes returns text in the form its scenes field takes.
 */
#include "server/store/Matches.h"

#include <algorithm>
#include <numeric>

namespace server {

// Two players make the match playing, with joined_at set to now; fewer leave it waiting, and
// NULLIF stores the 0 as NULL, as it does for an event id of 0.
long long createMatch(db::Tx& tx, const NewMatch& match) {
    int state = match.players.size() >= 2 ? matchState::playing : matchState::waiting;
    long long joinedAt = state == matchState::playing ? match.now : 0;
    db::Rows made =
        tx.query("INSERT INTO matches (game_type, scenes, state, event_id, created_at, joined_at, "
                 "expires_at) VALUES (?, ?, ?, NULLIF(?, 0), ?, NULLIF(?, 0), ?) RETURNING id",
                 {static_cast<long long>(match.gameType), match.scenes, static_cast<long long>(state),
                  match.eventId, match.now, joinedAt, match.now + match.timeLimitSeconds});
    if (made.empty()) return 0;
    long long id = made.integer(0, 0);
    long long seat = 0;
    for (long long player : match.players)
        tx.exec("INSERT INTO match_sides (match_id, seat, player_id) VALUES (?, ?, ?)", {id, ++seat, player});
    return tx.ok() ? id : 0;
}

std::string drawScenes(std::mt19937_64& random, int count) {
    // Shuffling all positions and taking the first `count` rules out repeats: an order starting
    // 17, 4, 62 with count 3 gives "17-4-62".
    std::vector<int> games(catalogueSize);
    std::iota(games.begin(), games.end(), 0);
    std::shuffle(games.begin(), games.end(), random);
    std::string scenes;
    for (int i = 0; i < std::min(count, catalogueSize); ++i)
        scenes += (i ? "-" : "") + std::to_string(games[static_cast<size_t>(i)]);
    return scenes;
}

} // namespace server
