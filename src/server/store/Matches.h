#pragma once
// Matches: five distinct catalogue games drawn by the service, played by two sides. Pairing,
// results and expiry live with their operations; this is what every kind of match shares.
#include "server/db/Database.h"

#include <random>
#include <string>
#include <vector>

namespace server {

// The games a match can draw from: positions 0 to 89 of the game's catalogue.
inline constexpr int catalogueSize = 90;
inline constexpr int gamesPerMatch = 5;

// Cups and kinds of match (the "gameType" of the requests and replies).
namespace matchType {
inline constexpr int bronze = 0;
inline constexpr int silver = 1;
inline constexpr int gold = 2;
inline constexpr int allstar = 3;
inline constexpr int friendly = 4;
} // namespace matchType

namespace matchState {
inline constexpr int waiting = 0; // one side in, waiting for an opponent
inline constexpr int playing = 1; // both sides in
inline constexpr int ended = 2;
inline constexpr int expired = 3;
} // namespace matchState

struct NewMatch {
    int gameType = matchType::bronze;
    std::string scenes;             // catalogue positions joined by "-"
    long long eventId = 0;          // 0: not an event's match
    long long now = 0;              // seconds since the epoch
    long long timeLimitSeconds = 0; // until it expires
    std::vector<long long> players; // seat 1 first; one player leaves it waiting for an opponent
};

// Opens the match inside `tx`; its id, or 0 when the database failed.
long long createMatch(db::Tx& tx, const NewMatch& match);

// `count` distinct catalogue positions joined by "-", in a random order.
std::string drawScenes(std::mt19937_64& random, int count = gamesPerMatch);

} // namespace server
