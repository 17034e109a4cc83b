#pragma once
// What our own ad network shows: Quindle's modes and tips. They take turns in a fixed order, so a
// run with the same inputs shows the same ads and no gameplay random number is spent on them.
#include "session/GameSession.h"

#include <string>
#include <vector>

struct HouseAd {
    std::string title;
    std::string body;
};

class HouseAds {
public:
    static const std::vector<HouseAd>& all();
    // The next ad in turn.
    static const HouseAd& next();
    // Whose turn it is; the session's, so every world shows the same ads for the same inputs.
    static std::size_t& turn() { return GameSession::current().ads.houseAdTurn; }
};
