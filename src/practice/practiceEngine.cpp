#include "practice/practiceEngine.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Text.h"
#include "run/DashList.h"

#include <climits>

namespace {

qe::SettingsStore* store() {
    qe::Runtime* rt = qe::Runtime::active();
    return rt ? rt->settings.get() : nullptr;
}

bool inCatalogue(int rank) {
    return rank >= 0 && rank < settingKeys::practiceScoreCount;
}

} // namespace

void practiceEngine::ensureLoaded() {
    if (!loaded) setPracticeScore();
}

int practiceEngine::getScore(int rank) {
    ensureLoaded();
    return inCatalogue(rank) ? practiceScore[rank] : 0;
}

void practiceEngine::setScore(int rank, int score) {
    if (!inCatalogue(rank)) {
        qe::logLine("SS! practiceEngine: no game with catalogue index " + qe::formatInt(rank));
        return;
    }
    ensureLoaded();
    practiceScore[rank] = score;
    savePracticeScore();
}

int practiceEngine::getSumScore() {
    ensureLoaded();
    long long sum = 0;
    for (int s : practiceScore)
        sum += s;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

void practiceEngine::setPracticeScore() {
    qe::SettingsStore* s = store();
    if (!s) return;
    practiceScore.fill(0);
    int pieces = readDashList(s->getString(settingKeys::gameScores), practiceScore);
    if (pieces > settingKeys::practiceScoreCount)
        qe::logLine("SS! practiceEngine: \"GAMESCORES\" holds " + qe::formatInt(pieces) +
                    " pieces, the ones past " + qe::formatInt(settingKeys::practiceScoreCount) +
                    " are ignored");
    loaded = true;
}

void practiceEngine::savePracticeScore() {
    qe::SettingsStore* s = store();
    if (!s) return;
    s->setString(settingKeys::gameScores, writeDashList(practiceScore));
    s->flush();
}

int practiceEngine::getInt(const std::string& value) {
    long long v = 0;
    if (!qe::parseInt(value, v) || v < INT_MIN || v > INT_MAX) return 0;
    return static_cast<int>(v);
}
