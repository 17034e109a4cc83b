#pragma once
// The baskets that close after a point: half a second after each point coverManager() runs (a
// second point within the wait starts a second wait; both run). What enters is cleared after 5 s.
#include "platform/core/Routine.h"
#include "props/basketVolume.h"

class basketCoverVolume : public basketVolume {
public:
    static constexpr float closeDelay = 0.5f;

    virtual void coverManager() = 0;

protected:
    basketCoverVolume() : basketVolume(5.0f) {}

    static void describeCover(qe::Describer& d);
    void afterPoint(qe::GameObject* other) override;

private:
    qe::Routine closeLater();
};
