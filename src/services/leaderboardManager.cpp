#include "services/leaderboardManager.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Text.h"
#include "services/LocalGamesService.h"
#include "services/ServiceHost.h"

namespace {

// The sign-in setting "DIZUZAVIRUROVI1": 0 (or absent) keeps the automatic sign-in on, 1 turns it
// off after a failure. Stands in for the run manager's accessors until they are on this branch.
bool showGameCenter() {
    qe::Runtime* rt = qe::Runtime::active();
    return !rt || rt->settings->getInt("DIZUZAVIRUROVI1", 0) == 0;
}

void setGameCenter(bool state) {
    qe::Runtime* rt = qe::Runtime::active();
    if (!rt) return;
    rt->settings->setInt("DIZUZAVIRUROVI1", state ? 0 : 1);
    rt->settings->flush();
}

} // namespace

GamesService* leaderboardManager::service() {
    if (installedService) return installedService;
    ServiceHost* host = ServiceHost::get();
    return host ? &host->games() : nullptr;
}

void leaderboardManager::start() {
    if (!isloged && showGameCenter()) AuthenticateToGameCenter();
}

void leaderboardManager::AuthenticateToGameCenter() {
    GamesService* games = service();
    if (!games) {
        qe::logLine("error");
        return;
    }
    games->activate();
    games->authenticate([](bool success) {
        if (success) {
            isloged = true;
            setGameCenter(true);
            qe::logLine("Authentication successful");
        } else {
            setGameCenter(false);
            qe::logLine("Authentication failed");
        }
    });
}

void leaderboardManager::ReportScore(std::int64_t score, const std::string& leaderboardID) {
    std::string scoreText = qe::formatInt(score);
    qe::logLine("SS! score:" + scoreText + " id:" + leaderboardID);
    GamesService* games = service();
    if (!games) {
        qe::logLine("error");
        return;
    }
    games->reportScore(score, leaderboardID, [scoreText, leaderboardID](bool success) {
        if (success) {
            qe::logLine("Reported score successfully =>" + leaderboardID);
            qe::logLine("Reported score successfully");
        } else {
            qe::logLine("Failed to report score");
            qe::logLine("Failed to report score");
        }
        qe::logLine("New Score:" + scoreText);
    });
}

void leaderboardManager::ReportAchievement(const std::string& achievementId) {
    qe::logLine("achievement =>" + achievementId);
    GamesService* games = service();
    if (!games) {
        qe::logLine("error");
        return;
    }
    games->reportProgress(achievementId, 100.0, [achievementId](bool success) {
        if (success) {
            qe::logLine("Reported achievement successfully =>" + achievementId);
            qe::logLine("Reported achievement successfully");
        } else {
            qe::logLine("Failed to report achievement");
            qe::logLine("Failed to report achievement");
        }
    });
}

void leaderboardManager::ShowLeaderboard() {
    if (isloged) {
        if (GamesService* games = service()) games->showLeaderboardUI();
        return;
    }
    isloged = true;
    AuthenticateToGameCenter();
}
