#pragma once
// The match result screen. For now only the match totals, which add up the games of a multiplayer
// or event run and which the run builder, the scoreboard, the game end and the routing share; the
// screen itself follows.
#include "platform/core/Behaviour.h"
#include "session/GameSession.h"

#include <string>

class multiEndEngine : public qe::Behaviour {
public:
    // Match id from the web service; 0 or less marks an event run.
    static int& id() { return GameSession::current().match.id; }
    // The match type; 13 and 15 are event games.
    static int& multiCup() { return GameSession::current().match.multiCup; }
    // Sums over the games of the run played so far.
    static int& score() { return GameSession::current().match.score; }
    static int& shootedCount() { return GameSession::current().match.shootedCount; }
    // Real seconds of play of the run's games so far.
    static int& multiTime() { return GameSession::current().match.multiTime; }
    // Title on the result screen: the opponent's name, empty for an event run.
    static std::string& username() { return GameSession::current().match.username; }
    // The opponent's avatar index; 0 for an event run.
    static int& userChar() { return GameSession::current().match.userChar; }
};
