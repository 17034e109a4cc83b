#pragma once
// The cup leaderboard screen's controller: its back button and loading overlay; the boards are
// WSLeaderboard's.
#include "online/multiSubScreen.h"

class multiLeaderboardEngine : public multiSubScreen {
public:
    static void describe(qe::Describer& d) { describeSubScreen(d); }
};
