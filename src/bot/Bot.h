#pragma once
// The bot: plays a game scene headless and finds its swipes by search. For each next ball it
// restarts the scene with the same seed, replays the swipes chosen so far at the moments they were
// made (each as soon as its ball was ready), tries candidate swipes on the new ball and keeps the
// one that gained the most points within a few game seconds. A random swiper beside it shows how
// much of the score needs aim.
#include "bot/BotGame.h"

#include <string>
#include <vector>

namespace bot {

struct BotOptions {
    int candidates = 24;      // grid swipes tried for a ball no earlier swipe serves
    int balls = 80;           // balls searched; later ones get the last winning swipe
    double settleSeconds = 3; // game seconds a thrown ball has to score
    // Game seconds the search may play per game (restarts and replays included); past it, no more
    // search. Counted in game time, not wall time, so a result repeats on any machine under any load.
    double budgetGameSeconds = 100000;
    // The search stops once the plan's score reaches this many times the game's target: later
    // balls take the last winning swipe, and the game seconds go to games still short of theirs.
    // The played game's score is what the whole plan makes; it is never less than the plan's.
    double pastTarget = 1.5;
};

struct BotResult {
    bool ok = false;
    std::string error;
    int score = 0;
    int throws = 0;
    int target = 0;
    int plays = 0;         // games restarted during the search
    int searchedBalls = 0; // balls the search chose a swipe for (the rest took the last winner)
    double wallSeconds = 0;
    double gameSeconds = 0;   // of the last game played
    double bulletSeconds = 0; // wall seconds of that game spent stepping Bullet itself
};

BotResult playBot(const GameSetup& setup, const BotOptions& options);
// A throw whenever a ball is ready, dy in 101..1000 and dx in -500..500, drawn from `seed`.
BotResult playRandom(const GameSetup& setup, std::uint64_t seed);

// The quindle-bot command line; returns the process exit code.
int botMain(int argc, const char* const* argv);

} // namespace bot
