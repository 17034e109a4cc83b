#pragma once
// The match result screen. For now only the match totals, which add up the games of a multiplayer
// or event run and which the run builder, the scoreboard, the game end and the routing share; the
// screen itself follows.
#include "platform/core/Behaviour.h"

#include <string>

class multiEndEngine : public qe::Behaviour {
public:
    // Match id from the web service; 0 or less marks an event run.
    inline static int id = 0;
    // The match type; 13 and 15 are event games.
    inline static int multiCup = 0;
    // Sums over the games of the run played so far.
    inline static int score = 0;
    inline static int shootedCount = 0;
    // Time figure of the match in seconds; nothing changes it from 0.
    inline static int multiTime = 0;
    // Title on the result screen: the opponent's name, empty for an event run.
    inline static std::string username;
    // The opponent's avatar index; 0 for an event run.
    inline static int userChar = 0;
};
