#pragma once
// The team bar of the event leaderboard: the two teams' totals and team 2's share as the fill of a
// bar, and the winners title in the winning team's colour.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/loader/Describe.h"

class eventFlagRatio : public qe::Behaviour {
public:
    qe::ObjRef gFlag, imageFlag2, textFlag1, textFlag2, textWinner;
    qe::Color tempWinnerColor;

    static void describe(qe::Describer& d);
    void start() override;

    // Team 2's share of the two totals, 0 to 1 (0 with no points at all).
    static float share(int score1, int score2);
    void setUI(int gameType);
    void setWinnerColor(int winner);

private:
    bool remembered = false;
    void remember();
};
