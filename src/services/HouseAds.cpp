#include "services/HouseAds.h"

const std::vector<HouseAd>& HouseAds::all() {
    static const std::vector<HouseAd> ads = {
        {"Try practice mode", "Beat your best in any of the 90 games and collect up to three stars each."},
        {"Go for the million", "Ten wins in a row take you to 1.000.000 game bucks."},
        {"Challenge a friend", "You both play the same games; the higher total wins the match."},
        {"Join a team event", "Pick one of two flags and play for your team's total."},
        {"Visit the shop", "Fifteen items are waiting for your game bucks."},
        {"Tip: take your time", "The clock only starts with your first throw."},
        {"Tip: never give up", "A ball still in the air when time runs out still counts."},
    };
    return ads;
}

const HouseAd& HouseAds::next() {
    const auto& list = all();
    return list[turn()++ % list.size()];
}
