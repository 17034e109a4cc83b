#pragma once
// The candidate swipes tried for a ball, and the choice among them. Pure: the caller supplies what
// a swipe is worth (for the bot, the points a replayed game gains with it).
#include "bot/BotGame.h"

#include <functional>
#include <vector>

namespace bot {

// The range of swipes a player can make that the throw controller takes.
inline constexpr float minDy = 150, maxDy = 1000, maxAbsDx = 450;

// About k swipes on an even grid over the valid range, straight up included; fewer columns than
// rows, as most games need the length more finely than the side.
std::vector<Swipe> gridCandidates(int k);
// Up to k distinct swipes close around s (a quarter or half grid step away), in the valid range.
std::vector<Swipe> localCandidates(Swipe s, int k, int gridK);

struct Choice {
    Swipe swipe;
    int gain = -1; // -1: nothing was tried
    int tried = 0;
};

// The best of the candidates by value; the first one wins ties. Stops at the first that reaches
// `enough` (a value no candidate is expected to beat).
Choice pickBest(const std::vector<Swipe>& candidates, const std::function<int(Swipe)>& value, int enough);

} // namespace bot
