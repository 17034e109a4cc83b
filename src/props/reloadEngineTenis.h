#pragma once
// The reloader of the tennis games: one box at its point every `step` points, and every removal
// also clears the balls lying about the scene, sparing only the one ready for the next throw.
#include "props/reloadEngineSingle.h"

class reloadEngineTenis : public reloadEngineSingle {
public:
    static void describe(qe::Describer& d) { describeSingle(d); }
    void removeAll() override;
    // Removes every active object named "BALL_..." except "BALL_" + the current shot count.
    void removeAllTenisball();
};
