#pragma once
// Our own games service: sign-in, the game's two leaderboards and ten achievements, and a screen
// that shows them ("GamesScreen", closed with "GamesScreenClose"). Its memory is the file
// games_service.json in the data directory (GamesServiceFile).
//
// Sign-in answers after `signInSeconds` of game time; it fails under the switch "DEV_SIGNIN_FAIL"
// (ServiceSwitches.h). Like a platform service, it records reports only for a signed-in player and
// only for ids it knows; everything else is answered with failure. A leaderboard keeps the best
// score and the last one; achievement progress never goes down.
#include "services/GamesService.h"
#include "services/GamesServiceFile.h"

#include "platform/core/ObjRef.h"

#include <string>
#include <vector>

class ServiceHost;

class LocalGamesService : public GamesService {
public:
    static constexpr const char* fileName = "games_service.json";

    // The English title and description, and their dictionary keys with the value each one's "{0}"
    // takes (none for a text without one).
    struct Listing {
        std::string id;
        std::string title;
        std::string description;
        std::string titleKey;
        std::string titleValue;
        std::string descriptionKey;
        std::string descriptionValue;
    };
    static const std::vector<Listing>& leaderboardList();
    static const std::vector<Listing>& achievementList();

    explicit LocalGamesService(ServiceHost& host);

    float signInSeconds = 0.5f;

    void activate() override { active = true; }
    void authenticate(Done done) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
    void reportProgress(const std::string& achievementId, double percent, Done done) override;
    void showLeaderboardUI() override;

    bool active = false;
    bool signedIn = false;
    GamesServiceState state;
    GamesServiceFile file;
    bool screenShown() const { return static_cast<bool>(screen); }

private:
    ServiceHost& host;
    qe::ObjRef screen;
    void toast(const std::string& text);
    static bool listed(const std::vector<Listing>& list, const std::string& id);
};
