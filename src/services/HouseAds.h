#pragma once
// What our own ad network shows: Quindle's modes and tips. They take turns in a fixed order, so a
// run with the same inputs shows the same ads and no gameplay random number is spent on them.
#include "session/GameSession.h"

#include <string>
#include <vector>

struct HouseAd {
    std::string title; // English; the dictionaries hold it as "houseadtitle<index>"
    std::string body;  // "houseadbody<index>"
    int index = -1;
};

class HouseAds {
public:
    static const std::vector<HouseAd>& all();
    // The next ad in turn.
    static const HouseAd& next();
    // In the player's language.
    static std::string title(const HouseAd& ad);
    static std::string body(const HouseAd& ad);
    // Whose turn it is; the session's, so every world shows the same ads for the same inputs.
    static std::size_t& turn() { return GameSession::current().ads.houseAdTurn; }
};
