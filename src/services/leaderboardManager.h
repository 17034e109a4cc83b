#pragma once
// Sign-in to the games service and the game's reports to it. The component signs in by itself when
// its scene starts, unless the last sign-in failed (then only the leaderboard button signs in).
// Failures go to the debug log only; the player never sees them.
//
// It talks to a GamesService: `installedService` when one is set (a real service's adapter), else
// the local games service of the live runtime (LocalGamesService).
#include "services/GamesService.h"

#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"
#include "session/GameSession.h"

#include <cstdint>
#include <string>

class leaderboardManager : public qe::Behaviour {
public:
    static bool& isloged() { return GameSession::current().services.isloged; }
    static GamesService*& installedService() { return GameSession::current().services.installedService; }

    static void describe(qe::Describer&) {}
    void start() override;

    static void AuthenticateToGameCenter();
    static void ReportScore(std::int64_t score, const std::string& leaderboardID);
    static void ReportAchievement(const std::string& achievementId);
    static void ShowLeaderboard();

private:
    static GamesService* service();
};
