#pragma once
// The baskets that go once they are full: every point past maxScored removes the basket object
// basketRemoveDelay later (an earlier removal wins). The scenes name the basket field per class.
#include "platform/core/ObjRef.h"
#include "props/basketVolume.h"

class basketHideVolume : public basketVolume {
public:
    qe::ObjRef basket;

    void start() override;

protected:
    basketHideVolume(float removeDelay, float basketRemoveDelay, const char* basketField, int maxScored)
        : basketVolume(removeDelay), basketRemoveDelay(basketRemoveDelay), basketField(basketField),
          maxScored(maxScored) {}

    float basketRemoveDelay;
    const char* basketField;
    int maxScored;
    int scored = 0;

    static void describeHide(qe::Describer& d, const char* basketField);
    void afterPoint(qe::GameObject* other) override;
    bool full() const { return scored > maxScored; }
};
