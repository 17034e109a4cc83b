#pragma once
// The match result screen's header and the match totals. The totals add up the games of a
// multiplayer or event run; the run builder, the scoreboard, the game end and the routing share
// them. The screen shows the match's cup, its time and both players' avatars; WSGameEnd beside it
// sends the totals and draws the scores.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "session/GameSession.h"

#include <string>
#include <vector>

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

    qe::ObjRef panelLoading, imageTitle, textTime, textEndScoreTitle2, imageUserChar1, imageUserChar2,
        charSprites;
    std::vector<std::string> sprites; // the five cup pictures; the fifth for every kind from 4 on

    static void describe(qe::Describer& d);
    void start() override;

    void setUI();
    std::string getCupSprite() const;
    // Minutes, ":", seconds in two digits: 125 is "2:05".
    static std::string timeText(int seconds);

    void actionGoHome();
    void actionGoMyGames();
};
