/*
 * Serves a fixed list of house ads in rotation, with their texts in the player's language. The
 * session's counter picks the ad, and title and body build a dictionary key from its index,
 * passing the English text along.
 */
#include "services/HouseAds.h"

#include "services/ServiceUi.h"

const std::vector<HouseAd>& HouseAds::all() {
    // The index is part of the dictionary keys, so it must stay with its text if entries are
    // moved.
    static const std::vector<HouseAd> ads = {
        {"Try practice mode", "Beat your best in any of the 90 games and collect up to three stars each.", 0},
        {"Go for the million", "Ten wins in a row take you to 1.000.000 game bucks.", 1},
        {"Challenge a friend", "You both play the same games; the higher total wins the match.", 2},
        {"Join a team event", "Pick one of two flags and play for your team's total.", 3},
        {"Visit the shop", "Fifteen items are waiting for your game bucks.", 4},
        {"Tip: take your time", "The clock only starts with your first throw.", 5},
        {"Tip: never give up", "A ball still in the air when time runs out still counts.", 6},
    };
    return ads;
}

const HouseAd& HouseAds::next() {
    const auto& list = all();
    // The remainder wraps the counter: with seven ads, turn 6 gives the last one and turn 7 the
    // first again.
    return list[turn()++ % list.size()];
}

std::string HouseAds::title(const HouseAd& ad) {
    return ServiceUi::say("houseadtitle" + std::to_string(ad.index), ad.title);
}

std::string HouseAds::body(const HouseAd& ad) {
    return ServiceUi::say("houseadbody" + std::to_string(ad.index), ad.body);
}
