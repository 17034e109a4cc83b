/*
 * Gives waiting matches a computer opponent whose result is stored the moment it joins. joinBots
 * drives the work: it finds the player's due matches, gets the player's level from playerSkill,
 * then for each match takes a players row from botPlayer, seats it with joinMatch and writes the
 * totals that drawBotSide made up. The roster is loaded and checked once per content folder by
 * botRoster, and the other functions rely on those checks. Player level and bot score are both
 * measured against the base targets of the catalogue games, which keeps them comparable.
 */
#include "server/store/Bots.h"

#include "platform/file/TextFile.h"
#include "platform/headless/Options.h"
#include "platform/json/Json.h"
#include "platform/text/Text.h"
#include "run/GameCatalogue.h"
#include "server/Text.h"
#include "server/store/Pairing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace server {

QE_JSON_MODEL(BotName, name, userChar)
QE_JSON_MODEL(BotRoster, recordMatches, defaultSkill, minSkill, maxSkill, skillSpread, gameSpread,
              maxPerTarget, minAccuracy, maxAccuracy, minShots, secondsPerGame, bots)

using db::Rows;
using db::Tx;

namespace {

// Bots are never a device: '#' cannot come from a device id the game reports, and the service
// refuses requests signed as a bot anyway.
const char* const botUuidPrefix = "#bot:";

// A false return can leave the roster partly filled, so the caller must drop it, as botRoster
// does. The emptiness check matters later: botPlayer draws an index up to count - 1, which would
// wrap round for an empty list.
bool readRoster(const std::string& path, BotRoster& roster, std::string& error) {
    std::string text, why;
    if (!qe::readTextFile(path, text, why, 1 << 20)) {
        error = path + ": " + why;
        return false;
    }
    qe::Json json;
    if (!qe::parseJson(text, json, &why) || !qe::readValue(json, roster)) {
        error = path + ": not a JSON object (" + why + ")";
        return false;
    }
    if (roster.bots.empty()) {
        error = path + ": no bots";
        return false;
    }
    for (const BotName& bot : roster.bots) {
        NameCheck check = checkName(bot.name);
        // A name that checkName would alter is rejected too, so the stored username is exactly the
        // spelling in the roster.
        if (check.problem != NameProblem::none || check.name != bot.name) {
            error = path + ": '" + bot.name + "' is not a name a player could have";
            return false;
        }
        if (bot.userChar < 0 || bot.userChar > 49) {
            error = path + ": the avatar of '" + bot.name + "' is not 0 to 49";
            return false;
        }
    }
    // drawBotSide divides by an accuracy drawn between these bounds, so the lower one must be
    // above zero. The ordered pairs are needed by std::clamp and the uniform distributions, which
    // have no defined result when the minimum exceeds the maximum.
    if (roster.minAccuracy <= 0 || roster.maxAccuracy < roster.minAccuracy || roster.minSkill < 0 ||
        roster.maxSkill < roster.minSkill || roster.recordMatches < 1) {
        error = path + ": the bots' numbers are out of range";
        return false;
    }
    return true;
}

// Catalogue positions of a match's game list; positions outside the catalogue are skipped.
std::vector<int> gamesOf(const std::string& scenes) {
    std::vector<int> games;
    size_t start = 0;
    // The last piece has no dash after it: end becomes the size and start the size plus one, which
    // stops the loop. For "3-x-5" the pieces are 3, x and 5, and x is skipped because it does not
    // parse. Empty pieces, as in "3--5", fail the end > start test.
    while (start <= scenes.size()) {
        size_t end = scenes.find('-', start);
        if (end == std::string::npos) end = scenes.size();
        long long n = 0;
        if (end > start && qe::parseInt(std::string_view(scenes).substr(start, end - start), n) && n >= 0 &&
            n < gameCount)
            games.push_back(static_cast<int>(n));
        start = end + 1;
    }
    return games;
}

// A game listed twice counts twice, just as it is played twice in drawBotSide.
long long targetsOf(const std::string& scenes) {
    long long sum = 0;
    for (int game : gamesOf(scenes))
        sum += gameCatalogue[static_cast<size_t>(game)].baseTarget;
    return sum;
}

} // namespace

// The lock is held while the file is read, so two first callers do not load it twice. The returned
// pointer stays valid because the map owns each roster through a unique_ptr and drops none. A
// failed load is not kept, so the next call tries the file again.
const BotRoster* botRoster(const std::string& contentDir, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<BotRoster>> loaded;
    std::string folder = contentDir.empty() ? qe::findContentDir() : contentDir;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = loaded.find(folder);
    if (it != loaded.end()) return it->second.get();
    auto roster = std::make_unique<BotRoster>();
    if (!readRoster(folder + "/server/bots.json", *roster, error)) return nullptr;
    return loaded.emplace(folder, std::move(roster)).first->second.get();
}

// Divides the summed scores by the summed targets instead of averaging one ratio per match, so
// matches with larger targets weigh more. Scores of 300 and 600 against targets of 500 each give
// 900 / 1000, a level of 0.9.
double playerSkill(Tx& tx, const BotRoster& roster, long long playerId) {
    Rows r = tx.query("SELECT m.scenes, s.score FROM match_sides s JOIN matches m ON m.id = s.match_id "
                      "WHERE s.player_id = ? AND s.score IS NOT NULL ORDER BY s.match_id DESC LIMIT ?",
                      {playerId, static_cast<long long>(roster.recordMatches)});
    long long scored = 0, targets = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        scored += r.integer(i, 1);
        targets += targetsOf(r.text(i, 0));
    }
    // Covers a player with no reported match as well as matches whose games are all outside the
    // catalogue, and prevents a division by zero.
    if (targets <= 0) return roster.defaultSkill;
    return std::clamp(static_cast<double>(scored) / static_cast<double>(targets), roster.minSkill,
                      roster.maxSkill);
}

BotSide drawBotSide(std::mt19937_64& random, const BotRoster& roster, const std::string& scenes,
                    double skill) {
    std::uniform_real_distribution<double> level(1 - roster.skillSpread, 1 + roster.skillSpread);
    std::uniform_real_distribution<double> perGame(1 - roster.gameSpread, 1 + roster.gameSpread);
    std::uniform_real_distribution<double> accuracy(roster.minAccuracy, roster.maxAccuracy);
    // Drawn once for the side, so the bot is a little stronger or weaker throughout, while perGame
    // varies each game by itself. With a target of 100, a botSkill of 0.9 and a game factor of 1.1
    // the score is about 99.
    double botSkill = skill * level(random);
    BotSide side;
    for (int game : gamesOf(scenes)) {
        double target = gameCatalogue[static_cast<size_t>(game)].baseTarget;
        double score = std::clamp(target * botSkill * perGame(random), 0.0, target * roster.maxPerTarget);
        long long points = std::llround(score);
        // Shots follow from the score, so the two totals agree: 99 points at an accuracy of 0.5
        // need 198 shots. A score of 0 still gets minShots.
        long long shots =
            std::max<long long>(roster.minShots, std::llround(std::ceil(score / accuracy(random))));
        side.score += points;
        side.shots += shots;
        side.playTime += roster.secondsPerGame;
    }
    return side;
}

// Starts at a random name and goes once round the list: with 5 names and a start of 3 the order is
// 3, 4, 0, 1, 2. A name already in use by a bot is reused through its uuid, so each name has one
// players row.
long long botPlayer(Tx& tx, std::mt19937_64& random, const BotRoster& roster, long long now) {
    size_t count = roster.bots.size();
    size_t first = std::uniform_int_distribution<size_t>(0, count - 1)(random);
    for (size_t i = 0; i < count && tx.ok(); ++i) {
        const BotName& bot = roster.bots[(first + i) % count];
        std::string uuid = botUuidPrefix + bot.name;
        Rows known = tx.query("SELECT id FROM players WHERE uuid = ?", {uuid});
        if (!known.empty()) return known.integer(0, 0);
        // A human may have chosen the name: then the next name of the list.
        Rows made =
            tx.query("INSERT INTO players (uuid, username, name_key, user_char, name_changed, is_bot, "
                     "created_at) VALUES (?, ?, ?, ?, 1, 1, ?) ON CONFLICT DO NOTHING RETURNING id",
                     {uuid, bot.name, nameKey(bot.name), static_cast<long long>(bot.userChar), now});
        if (!made.empty()) return made.integer(0, 0);
    }
    return 0;
}

// The conditions are those of the query in joinBots and must change with it, or this would
// announce work that joinBots does not find.
bool botDue(Tx& tx, long long playerId, long long openedBy) {
    return !tx.query("SELECT m.id FROM match_sides s JOIN matches m ON m.id = s.match_id "
                     "WHERE s.player_id = ? AND s.seat = 1 AND m.state = 0 AND m.created_at <= ? LIMIT 1",
                     {playerId, openedBy})
                .empty();
}

int joinBots(Tx& tx, std::mt19937_64& random, const BotRoster& roster, long long playerId, long long openedBy,
             long long now, long long timeLimitSeconds) {
    Rows due =
        tx.query("SELECT m.id, m.scenes FROM match_sides s JOIN matches m ON m.id = s.match_id "
                 "WHERE s.player_id = ? AND s.seat = 1 AND m.state = 0 AND m.created_at <= ? ORDER BY m.id",
                 {playerId, openedBy});
    if (!tx.ok()) return -1;
    if (due.empty()) return 0;
    // Worked out once for all due matches, since the bots' sides do not touch the player's own
    // scores.
    double skill = playerSkill(tx, roster, playerId);
    int joined = 0;
    for (size_t i = 0; i < due.size() && tx.ok(); ++i) {
        long long bot = botPlayer(tx, random, roster, now);
        // No bot can be had, so the remaining matches would fare no better. The return below tells
        // a used-up roster from a database failure.
        if (!bot) break;
        long long matchId = due.integer(i, 0);
        if (!joinMatch(tx, matchId, bot, now, timeLimitSeconds)) continue; // a human was quicker
        BotSide side = drawBotSide(random, roster, due.text(i, 1), skill);
        // Must follow joinMatch, because it fills in a seat 2 row that has to exist already. Start
        // and report carry the same time; the drawn play time is stored separately.
        tx.exec("UPDATE match_sides SET started_at = ?, score = ?, shots = ?, play_time = ?, reported_at = ? "
                "WHERE match_id = ? AND seat = 2",
                {now, side.score, side.shots, side.playTime, now, matchId});
        ++joined;
    }
    return tx.ok() ? joined : -1;
}

} // namespace server
