/*
 * Turns game events into named messages for LocalAnalytics, with the values written into one text,
 * or std::nullopt when there are none. The names are literals, so renaming a method leaves the
 * sent name as it was.
 */
#include "services/eventManager.h"

#include "platform/text/Text.h"
#include "services/LocalAnalytics.h"

namespace {
std::string flag(bool b) {
    return b ? "True" : "False";
}
} // namespace

void eventManager::eventOpenGame(const std::string& version) {
    LocalAnalytics::send("eventOpenGame", "version: " + version);
}

// The two flags are sent in the opposite order to the parameters, and swapping them in a call
// still compiles. Rank 3, scene 12, enjoyMode false and isWin true give "rank: 3scene: 12, isWin:
// True, enjoyMode: False".
void eventManager::eventGameFinish(int rank, int scene, bool enjoyMode, bool isWin) {
    LocalAnalytics::send("eventGameFinish", "rank: " + qe::formatInt(rank) +
                                                "scene: " + qe::formatInt(scene) + ", isWin: " + flag(isWin) +
                                                ", enjoyMode: " + flag(enjoyMode));
}

void eventManager::eventRewardNotReady() {
    LocalAnalytics::send("eventRewardNotReady", std::nullopt);
}

void eventManager::eventRateShow() {
    LocalAnalytics::send("eventRateShow", std::nullopt);
}

void eventManager::eventRateYes() {
    LocalAnalytics::send("eventRateYes", std::nullopt);
}

void eventManager::eventRateNo() {
    LocalAnalytics::send("eventRateNo", std::nullopt);
}

void eventManager::eventWinGame(bool /*win*/) {
    // The sent name is longer than the method's, so look for this one in the received events.
    LocalAnalytics::send("eventWinGameCompetition", std::nullopt);
}

void eventManager::eventStartGame() {
    LocalAnalytics::send("eventStartGame", std::nullopt);
}

void eventManager::eventStartPractice(int levels) {
    LocalAnalytics::send("eventStartPractice", "scene: " + qe::formatInt(levels));
}

void eventManager::eventRewardShow() {
    LocalAnalytics::send("eventRewardShow", std::nullopt);
}
