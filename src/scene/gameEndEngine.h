#pragma once
// The game end of every game scene. For now only its static flags, which the throw controller, the
// clock, the level ladder and the countdown already read and write; the behaviour itself (end
// detection, prizes, panels) follows.
#include "platform/core/Behaviour.h"

class gameEndEngine : public qe::Behaviour {
public:
    // The current game has ended: input and the clock stop. Cleared at every game scene start.
    inline static bool isGameOver = false;
    // The clock ran out and the end detection has not consumed it yet.
    inline static bool isTimeOver = false;
    // Input is suspended (pause, loading panel, level ladder, countdown).
    inline static bool paused = false;
};
