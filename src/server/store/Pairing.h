#pragma once
// Random matches: a request joins the oldest match of its cup that another player opened and is
// waiting in, or opens one and waits. Two players whose last match was against each other are not
// paired again at once. Every step is a conditional write inside the caller's transaction, so
// concurrent requests can neither put a third player in a match nor give one request two matches.
#include "server/db/Database.h"

#include <random>
#include <string>

namespace server {

// Takes the second seat of waiting match `matchId` for `playerId` (told already: they asked for
// it). The match's time limit starts again from `now`. False when the match is no longer waiting.
bool joinMatch(db::Tx& tx, long long matchId, long long playerId, long long now, long long timeLimitSeconds);

enum class Pairing {
    joined,  // paired with a waiting player: the match can be played
    opened,  // a new match waits for an opponent
    waiting, // the player already waits in this cup: nothing new
    failed,
};

struct PairingResult {
    Pairing outcome = Pairing::failed;
    long long matchId = 0;
    std::string rivalName; // when joined
};

// Pairs or opens a random match of `gameType` (not an event's) for `playerId`, inside `tx`.
PairingResult pairOrOpen(db::Tx& tx, std::mt19937_64& random, long long playerId, int gameType, long long now,
                         long long timeLimitSeconds);

} // namespace server
