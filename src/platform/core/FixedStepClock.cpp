#include "platform/core/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {
// A step is due a hair early, so sums of frame times that should make whole steps do.
constexpr double kTolerance = 1e-9;
} // namespace

double FixedStepClock::admit(double gameSeconds) {
    if (maxSteps <= 0) return gameSeconds;
    // From this much on the frame would take more than maxSteps steps.
    const double limit = (maxSteps + 1) * step - kTolerance;
    const double total = accumulator + gameSeconds;
    if (total < limit) return gameSeconds;
    const double excess = (std::floor((total - limit) / step) + 1) * step;
    return gameSeconds - excess;
}

void FixedStepClock::add(double gameSeconds) {
    accumulator += gameSeconds;
    stepsThisFrame = 0;
}

bool FixedStepClock::takeStep() {
    if (accumulator < step - kTolerance) return false;
    if (maxSteps > 0 && stepsThisFrame >= maxSteps) return false; // rounding left a step over: it waits
    accumulator -= step;
    ++stepsThisFrame;
    return true;
}

float FixedStepClock::blend() const {
    return static_cast<float>(std::clamp(accumulator / step, 0.0, 1.0));
}

} // namespace qe
