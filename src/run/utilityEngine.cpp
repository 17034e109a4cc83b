/*
 * Holds the current run, as gameList plus the position currentGame, and reads and writes the
 * player's stored settings. One of three builders fills the list and sets the mode flags; after
 * that getCurrentGame, nextGame and isLastGame walk through it. The object registers itself in
 * awake and survives scene loads, which is how a run carries over from one game scene to the next.
 * Settings pass through small helpers that fall back to defaults when no store is available.
 */
#include "run/utilityEngine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Text.h"
#include "run/SettingKeys.h"
#include "scene/multiEndEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <string_view>

namespace {

// Null when no runtime is active or it has no settings store, so callers have to check.
qe::SettingsStore* store() {
    qe::Runtime* rt = qe::Runtime::active();
    return rt ? rt->settings.get() : nullptr;
}

int readInt(const char* key, int def = 0) {
    qe::SettingsStore* s = store();
    return s ? s->getInt(key, def) : def;
}

// Without a store the value is dropped silently. Without flush it only reaches the store object,
// for settings that are not worth a disk write of their own.
void writeInt(const char* key, int value, bool flush) {
    qe::SettingsStore* s = store();
    if (!s) return;
    s->setInt(key, value);
    if (flush) s->flush();
}

} // namespace

void utilityEngine::describe(qe::Describer&) {}

void utilityEngine::awake() {
    // A second copy, such as one from a scene that is loaded again, removes its own object so that
    // the run held by the first one stays in use.
    if (instance() && instance() != this) {
        runtime().destroy(gameObject);
        return;
    }
    instance() = this;
    runtime().dontDestroyOnLoad(gameObject);
}

void utilityEngine::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (instance() == this) instance() = nullptr;
}

// ---- run builders ----

void utilityEngine::startGame() {
    qe::logLine("SS! startGame");
    enjoyMode() = false;
    isMultiplayerMode() = false;
    gameList.clear();

    // Every index gets a random key; sorting by key with ties in index order is a fair shuffle, and
    // its first ten are always ten different games.
    std::array<float, gameCount> key{};
    for (float& k : key)
        k = runtime().random01();
    std::array<int, gameCount> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] < key[b]; });

    for (int turn = 0; turn < competitionLength; ++turn) {
        int k = order[turn];
        gameList.push_back(
            {turn, scene[k], gameTicks, getCompetitionTarget(turn, target[k]), competitionLength});
    }
    currentGame = 0;
}

void utilityEngine::startPracticeGame(int y) {
    qe::logLine("SS! startPracticeGame");
    enjoyMode() = true;
    isMultiplayerMode() = false;
    gameList.clear();
    // The check comes after the clear, so a bad index leaves an empty run rather than the previous
    // one.
    if (y < 0 || y >= gameCount) {
        qe::logLine("SS! startPracticeGame: no game with catalogue index " + qe::formatInt(y));
        return;
    }
    gameList.push_back({y, scene[y], gameTicks, target[y], 1});
    currentGame = 0;
}

bool utilityEngine::startMultiGame(int id, std::string username, int userChar, int cup, std::string m) {
    qe::logLine("SS! startMultiGame");
    enjoyMode() = true;
    isMultiplayerMode() = true;
    multiEndEngine::id() = id;
    multiEndEngine::multiCup() = cup;
    multiEndEngine::username() = std::move(username);
    multiEndEngine::userChar() = userChar;
    multiEndEngine::score() = 0;
    multiEndEngine::shootedCount() = 0;
    multiEndEngine::multiTime() = 0; // each match counts its own seconds of play

    // The tokens are views into m, so m must stay unchanged until the last one has been parsed.
    // Splitting comes first because every entry stores the total: "3-17-42" gives positions 0, 1
    // and 2, each with a total of 3.
    std::vector<std::string_view> tokens;
    std::string_view rest = m;
    for (;;) {
        std::size_t dash = rest.find('-');
        tokens.push_back(rest.substr(0, dash));
        if (dash == std::string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }

    gameList.clear();
    const int total = static_cast<int>(tokens.size());
    for (int p = 0; p < total; ++p) {
        long long k = -1;
        // The range test also protects the scene[k] lookup below.
        if (!qe::parseInt(tokens[p], k) || k < 0 || k >= gameCount) {
            qe::logLine("SS! startMultiGame: bad game \"" + std::string(tokens[p]) + "\" at " +
                        qe::formatInt(p) + " in \"" + m + "\"");
            return false;
        }
        gameList.push_back({p, scene[k], gameTicks, matchTarget, total});
    }
    currentGame = 0;
    return true;
}

// ---- moving through a run ----

const kavoGame& utilityEngine::getCurrentGame() const {
    // Static, because the method returns a reference that has to outlive the call. Its scene
    // number of -1 is how callers recognise that there is no current game.
    static const kavoGame none{0, -1, gameTicks, 0, 0};
    if (currentGame < 0 || currentGame >= static_cast<int>(gameList.size())) return none;
    return gameList[currentGame];
}

int utilityEngine::nextGame() {
    // Moves on without a bound; past the end the returned scene is -1, so callers ask isLastGame
    // first.
    ++currentGame;
    return getCurrentGame().gameSceneNumber;
}

bool utilityEngine::isLastGame() const {
    return currentGame + 1 >= static_cast<int>(gameList.size());
}

// ---- ladder and stars ----

int utilityEngine::getCompetitionTarget(int turn, int target) {
    // Only turns 0 to 7 have a percentage; the later turns of a competition play for the full base
    // target.
    if (turn < 0 || turn > 7) return target;
    // Truncated, never rounded up: base 5 at 70 percent asks for 3 points, not 4.
    return static_cast<int>(static_cast<long long>(target) * competitionPercent[turn] / 100);
}

int utilityEngine::getBucksFrom(int rank) {
    // A rank off the ladder is worth 0, so setGameBucks then leaves the total as it was.
    if (rank < 0 || rank >= competitionLength) return 0;
    return prizeLadder[rank];
}

int utilityEngine::getBucksSum(int rank) {
    if (rank < 0 || rank >= competitionLength) return 0;
    // The + 1 includes the rank's own prize: rank 2 adds up steps 0, 1 and 2.
    return std::accumulate(prizeLadder.begin(), prizeLadder.begin() + rank + 1, 0);
}

int utilityEngine::decideStars(int i, int score) const {
    if (i < 0 || i >= gameCount) return 0;
    return starsFor(target[i], score);
}

// Least scores for one, two and three stars, with fractions dropped: a target of 27 gives 13, 20
// and 27.
std::array<int, 3> utilityEngine::starThresholds(int t) {
    return {static_cast<int>(std::floor(static_cast<float>(t) * 0.5f)),
            static_cast<int>(std::floor(static_cast<float>(t) * 0.75f)), t};
}

int utilityEngine::starsFor(int t, int score) {
    const std::array<int, 3> least = starThresholds(t);
    // Tries the highest star first, since a score that reaches it passes the lower thresholds too.
    // For a target of 27, a score of 20 earns two stars, 19 earns one and 12 none.
    for (int stars = 3; stars > 0; --stars)
        if (score >= least[stars - 1]) return stars;
    return 0;
}

bool utilityEngine::isEventScore() {
    return multiEndEngine::multiCup() == 13 || multiEndEngine::multiCup() == 15;
}

// ---- stored settings ----

int utilityEngine::getGameBucks() {
    return readInt(settingKeys::gameBucks);
}

void utilityEngine::setGameBucks(int rank) {
    // The total only grows; stop at the largest int rather than wrap to a negative amount.
    long long total = static_cast<long long>(getGameBucks()) + getBucksFrom(rank);
    writeInt(settingKeys::gameBucks, static_cast<int>(std::min<long long>(total, INT_MAX)), true);
}

void utilityEngine::splashStartGame() {
    int count = readInt(settingKeys::gameOpenCount);
    // The count stays at INT_MAX, because adding one there would overflow.
    writeInt(settingKeys::gameOpenCount, count == INT_MAX ? count : count + 1, true);
}

bool utilityEngine::needShowRate() {
    // False after the first counted launch, when the count is 1, and true from the second on.
    return readInt(settingKeys::gameOpenCount) > 1;
}

int utilityEngine::getSound() {
    return readInt(settingKeys::sound, 1);
}

void utilityEngine::setSound(int i) {
    writeInt(settingKeys::sound, i, true);
}

bool utilityEngine::showRate() {
    // True once setShowedRate(true) has stored a 1, so it reports an earlier answer and is no
    // request to show the prompt.
    return readInt(settingKeys::rateUs) == 1;
}

void utilityEngine::setShowedRate(bool state) {
    writeInt(settingKeys::rateUs, state ? 1 : 0, true);
}

void utilityEngine::SetMultiState(bool state) {
    // Reaches the disk with the store's next flush; the section switch itself is not worth a write.
    writeInt(settingKeys::gameMultiplayer, state ? 1 : 0, false);
    isMultiplayerMode() = state;
}

void utilityEngine::GetMultiState() {
    // Restores the flag that SetMultiState saved; a missing key reads as 0 and means single
    // player.
    isMultiplayerMode() = readInt(settingKeys::gameMultiplayer) == 1;
}

bool utilityEngine::showGameCenter() {
    // The key records a failure, so the sense is inverted: a missing key reads as 0 and gives
    // true.
    return readInt(settingKeys::gameCenterFailed) == 0;
}

void utilityEngine::setGameCenter(bool state) {
    // Inverted to match showGameCenter: true stores 0 and clears an earlier failure, false stores
    // 1.
    writeInt(settingKeys::gameCenterFailed, state ? 0 : 1, true);
}
