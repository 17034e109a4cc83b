#pragma once
// The fixed-step clock of the frame loop. A frame's game seconds pile up, whole steps of `step`
// game seconds are taken from the pile, and what is left says how far the present lies between the
// last two physics states: the fraction the desktop renderer blends drawn poses by.
//
// A frame takes at most maxSteps steps. Without a cap a stall (a debugger, a slow disk, a dragged
// window) asks for ever more steps, each making the next frame longer still. The whole steps beyond
// the cap are dropped before the frame moves the game clock, so game time and physics stay together
// and a stall slows the game down rather than making it jump (as the desktop's own limit on the
// length of a real frame does).
namespace qe {

class FixedStepClock {
public:
    double step = 0.02;     // game seconds per fixed step
    int maxSteps = 10;      // per frame; 0 for no cap
    double accumulator = 0; // game seconds not yet stepped
    int stepsThisFrame = 0;

    // The part of a frame of gameSeconds the cap keeps: all of it, or less whole steps.
    double admit(double gameSeconds);
    // Adds the kept game seconds of a frame; its steps are then taken with takeStep.
    void add(double gameSeconds);
    // True when another step is due this frame (it is then counted as taken).
    bool takeStep();
    // Forgets the time not yet stepped (the game was paused from inside a step).
    void clear() { accumulator = 0; }
    // Where the present lies between the state before the last step (0) and after it (1).
    float blend() const;
};

} // namespace qe
