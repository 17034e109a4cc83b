#pragma once
// A can (or small basket) that scores what rests in it and goes 1 s after it holds more than
// maxScored points: at once after the first point in a competition, after the tenth in a game
// without a competition target, so a reloader can bring a fresh one. Unlike stay2ValidTrigger, a
// point taken back also lowers the count.
#include "platform/core/ObjRef.h"
#include "props/restVolume.h"

class stayValidCanTrigger : public restVolume {
public:
    static constexpr float basketRemoveDelay = 1.0f;
    static constexpr int competitionLimit = 0;
    static constexpr int practiceLimit = 9;

    qe::ObjRef basket;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerStay(qe::GameObject& other) override;

protected:
    void afterPoint(qe::GameObject*) override { ++scored; }
    void takenBack() override { --scored; }

private:
    int scored = 0;
    int maxScored = competitionLimit;
};
