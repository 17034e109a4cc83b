#pragma once
// Keeps a throw in sight: while a thrown object is behind one of the heads-up display's top plates
// (the score, the clock, the amount, the pause button) on screen, that plate fades to let it show
// through, and comes back once the object has passed. Only the alpha of the plates' pictures and
// texts is touched, so their colours stay whatever the game sets. Times are game seconds.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/loader/Describe.h"

#include <vector>

class hudClearView : public qe::Behaviour {
public:
    // Editor-set.
    std::vector<qe::ObjRef> plates;
    float fadedAlpha = 0.25f;  // how much of a plate shows while an object is behind it
    float fadeSeconds = 0.12f; // from one to the other
    float margin = 40;         // reference pixels around a plate that count as behind it

    std::vector<float> shown; // per plate, 1 clear .. fadedAlpha

    static void describe(qe::Describer& d);

    void start() override;
    void update() override;

private:
    struct Part {
        qe::ObjRef object;
        float imageAlpha = 1;
        float textAlpha = 1;
    };
    std::vector<std::vector<Part>> parts; // per plate, the plate and everything under it

    // Where the thrown objects are on screen this frame.
    std::vector<qe::Vec2> throwsOnScreen();
    bool somethingBehind(const qe::GameObject& plate, const std::vector<qe::Vec2>& points);
    void apply(std::size_t i);
};
