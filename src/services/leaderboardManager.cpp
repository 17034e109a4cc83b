/*
 * Signs in to the games service and sends it scores and achievements, looking the service up on
 * each call and logging "error" if a sign-in or report finds none. Outcomes arrive through
 * callbacks. The signed-in flag lives in the session, while the result of a sign-in is also passed
 * to utilityEngine, whose value start reads before signing in by itself.
 */
#include "services/leaderboardManager.h"

#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "run/utilityEngine.h"
#include "services/LocalGamesService.h"
#include "services/ServiceHost.h"

GamesService* leaderboardManager::service() {
    if (installedService()) return installedService();
    ServiceHost* host = ServiceHost::get();
    return host ? &host->games() : nullptr;
}

void leaderboardManager::start() {
    // Each scene holding this component runs start, so the flag keeps a signed-in player from
    // being signed in again.
    if (!isloged() && utilityEngine::showGameCenter()) AuthenticateToGameCenter();
}

void leaderboardManager::AuthenticateToGameCenter() {
    GamesService* games = service();
    if (!games) {
        qe::logLine("error");
        return;
    }
    // The service is activated before it is asked to authenticate; keep this order.
    games->activate();
    games->authenticate([](bool success) {
        if (success) {
            isloged() = true;
            utilityEngine::setGameCenter(true);
            qe::logLine("Authentication successful");
        } else {
            utilityEngine::setGameCenter(false);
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
    // The callback holds copies of both texts, because the reply may come after this method has
    // returned and the caller's string is gone.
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

// The report goes out whatever isloged says; a refusal shows up only as success being false.
void leaderboardManager::ReportAchievement(const std::string& achievementId) {
    qe::logLine("achievement =>" + achievementId);
    GamesService* games = service();
    if (!games) {
        qe::logLine("error");
        return;
    }
    // Progress is always sent as 100.0, so there are no partial steps.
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
    if (isloged()) {
        if (GamesService* games = service()) games->showLeaderboardUI();
        return;
    }
    isloged() = true;
    // This press only starts the sign-in and does not open the leaderboard.
    AuthenticateToGameCenter();
}
