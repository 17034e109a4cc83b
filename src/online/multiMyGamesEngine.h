#pragma once
// The My games screen's controller: its back button, loading overlay and ads; the lists are
// WSMyGames'.
#include "online/multiSubScreen.h"

class multiMyGamesEngine : public multiSubScreen {
public:
    static void describe(qe::Describer& d) { describeSubScreen(d); }
    void start() override;
};
