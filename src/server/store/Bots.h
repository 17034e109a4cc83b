#pragma once
// Bot opponents: a random match that no human has joined in time gets a bot, a players row marked
// is_bot with a name and an avatar from the service's list (content/server/bots.json). The bot plays
// at once: its side is reported when it joins, with per-game scores drawn around each game's base
// target at the waiting player's own level, so the result is close.
#include "server/db/Database.h"

#include <random>
#include <string>
#include <vector>

namespace server {

struct BotName {
    std::string name;
    int userChar = 0;
};

// The list and how bots play; the numbers are tuned in the file.
struct BotRoster {
    int recordMatches = 10;    // the player's last reported matches that give their level
    double defaultSkill = 0.8; // the level of a player with no record, in base targets
    double minSkill = 0.2;
    double maxSkill = 1.8;
    double skillSpread = 0.08; // the bot's level is the player's within this fraction
    double gameSpread = 0.25;  // one game's score varies within this fraction
    double maxPerTarget = 2.0; // a game's score is at most this many base targets
    double minAccuracy = 0.45; // hits per shot
    double maxAccuracy = 0.85;
    int minShots = 4;        // shots in a game, at least
    int secondsPerGame = 60; // the play time a bot reports per game
    std::vector<BotName> bots;
};

// The roster of `contentDir` (its server/bots.json; empty: the game's content folder), read once
// and kept. Null with the reason when the file is missing or broken, or names nobody could have.
const BotRoster* botRoster(const std::string& contentDir, std::string& error);

struct BotSide {
    long long score = 0;
    long long shots = 0;
    long long playTime = 0;
};

// A player's level: their score over the base targets of the games they played, in their last
// reported matches; the roster's default when they have none.
double playerSkill(db::Tx& tx, const BotRoster& roster, long long playerId);

// The bot's totals over the games of `scenes` (catalogue positions joined by "-") at `skill`.
BotSide drawBotSide(std::mt19937_64& random, const BotRoster& roster, const std::string& scenes,
                    double skill);

// A bot's players row (made on its first match); 0 when the database failed or no name of the
// roster can be used (each taken by a human).
long long botPlayer(db::Tx& tx, std::mt19937_64& random, const BotRoster& roster, long long now);

// Gives every waiting match of `playerId` opened at or before `openedBy` a bot that has played:
// the number of bots that joined, or -1 when the database failed. Call inside a write transaction.
int joinBots(db::Tx& tx, std::mt19937_64& random, const BotRoster& roster, long long playerId,
             long long openedBy, long long now, long long timeLimitSeconds);

// True when `playerId` has a waiting match opened at or before `openedBy` (read before writing).
bool botDue(db::Tx& tx, long long playerId, long long openedBy);

} // namespace server
