#pragma once
// The real time one desktop frame hands the runtime. A measured frame counts for at most
// maxSeconds: past that (a stall, a breakpoint, a dragged window) the game slows down instead of
// jumping ahead. At the time scale of 2 that is 0.2 game seconds, the 10 fixed steps the runtime
// allows a frame (FixedStepClock), so the two limits agree; at larger time scales the step cap
// slows the game the same way. A counted run (--frames) takes every frame as 1/60 s, so its
// pictures repeat.
#include <algorithm>

namespace qe {

struct DesktopFrameTime {
    static constexpr double maxSeconds = 0.1;
    static constexpr double countedSeconds = 1.0 / 60;
    bool counted = false;

    double seconds(double measured) const {
        return counted ? countedSeconds : std::min(measured, maxSeconds);
    }
};

} // namespace qe
