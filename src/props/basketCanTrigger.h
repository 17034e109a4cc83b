#pragma once
// A basket that only counts a ball that has bounced off a jump surface of the scene first (a
// floor, a board, a rope). A ball that falls straight in is refused with the invalid sound and is
// not written down, so it may still score on a later entry after a bounce. Everything that enters
// is cleared after 3 s.
#include "props/basketVolume.h"

#include <string>

class basketCanTrigger : public basketVolume {
public:
    basketCanTrigger() : basketVolume(3.0f) {}
    static void describe(qe::Describer& d);
    void callSoundInValid();

protected:
    bool mayScore(const std::string& name) const override;
    void refused() override { callSoundInValid(); }
};
