#pragma once
// One physics step of a prop that swings between two limits: past the upper limit it heads down,
// past the lower one it heads up, and then it goes halfway towards a point `reach` further on, so
// it moves reach / 2 per step and overshoots a limit by less than one step.
namespace props {

// The direction after this step's limit check: -1 above hi, 1 below lo, else unchanged.
inline int swingSide(float coord, float lo, float hi, int side) {
    if (coord > hi) return -1;
    if (coord < lo) return 1;
    return side;
}

// Halfway from coord towards coord + reach * side.
inline float halfwayStep(float coord, float reach, int side) {
    float target = coord + reach * static_cast<float>(side);
    return coord + (target - coord) * 0.5f;
}

} // namespace props
