#pragma once
// Props that act every few points (empty a list, open a cover, rebuild what was knocked down) keep
// an editor-set `step` and a `realoadScore`: the score that must be passed for the next action.
// With step S the action runs when the score first reaches S, 2S, 3S, ...; at most one action per
// frame, so a score that jumps two thresholds between frames runs it in two consecutive frames.
//
//   void start() override { realoadScore = props::firstStepScore(step); }
//   void update() override { if (props::stepDue(realoadScore, step)) reloadArray(); }

namespace props {

inline int firstStepScore(int step) {
    return step - 1;
}

// Call once per frame. When the score is above realoadScore + offset, moves realoadScore on by
// step and answers yes. The offset serves openers whose later thresholds sit one point further.
bool stepDue(int& realoadScore, int step, int offset = 0);

} // namespace props
