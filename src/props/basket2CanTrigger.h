#pragma once
// A basket that holds only so many: after more than maxScored points the basket goes 1 s later,
// and so does the ball that overfilled it; other balls are cleared after 3 s.
#include "props/basketHideVolume.h"

class basket2CanTrigger : public basketHideVolume {
public:
    static constexpr float fullRemoveDelay = 1.0f;

    using basketHideVolume::maxScored; // editor-set here, 0 by default

    basket2CanTrigger() : basketHideVolume(3.0f, fullRemoveDelay, "basket", 0) {}
    static void describe(qe::Describer& d);

protected:
    void afterPoint(qe::GameObject* other) override;
};
