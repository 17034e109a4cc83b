#pragma once
// What leaderboardManager needs of a games service: sign-in, scores, achievement progress and the
// service's own leaderboard screen. Callbacks run on the game's thread with a success flag.
#include <cstdint>
#include <functional>
#include <string>

class GamesService {
public:
    using Done = std::function<void(bool success)>;
    virtual ~GamesService() = default;
    // Makes this service the one the game's social calls go to.
    virtual void activate() = 0;
    virtual void authenticate(Done done) = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId, Done done) = 0;
    virtual void reportProgress(const std::string& achievementId, double percent, Done done) = 0;
    virtual void showLeaderboardUI() = 0;
};
