#pragma once
// The level ladder of every game scene: before a competition game it shows the ten prize rungs for
// 6.0 seconds, blinks the rung of the current turn and leaves it highlighted, while input is paused.
// The throw controller waits the same 6.0 seconds. Under the rungs it names the game and says how it
// scores. Other games show no ladder.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class levelsEngine : public qe::Behaviour {
public:
    static constexpr int blinks = 4;
    static constexpr float blinkSeconds = 0.5f; // each half of a blink
    static constexpr float holdSeconds = 2.0f;  // after the ladder sound

    // Editor-set: the ladder overlay, the ten rungs (one per competition turn, each showing its own
    // picture), and the picture of a highlighted rung.
    qe::ObjRef panelLevels;
    std::vector<qe::ObjRef> levels;
    std::string currentLevel;
    qe::ObjRef textGameName; // optional: the game's name
    qe::ObjRef textGameGoal; // optional: how it scores

    static void describe(qe::Describer& d);
    void start() override;

private:
    qe::Routine levelsAnimation(int rank);
    void removePanel();
};
