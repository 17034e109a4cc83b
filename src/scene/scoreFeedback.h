#pragma once
// What a point looks like: a popup ("+1", or "−1" for a point taken back) rises and fades where the
// object that took it is on screen, and the score text pulses. Points that come in a quick run of the
// same sign (a can pile going down) add up in one popup ("+4"). It reads the session's record of who
// scored, so every prop that gives points through props::addPoint and takePoint is seen, and a miss,
// which records nothing, stays silent. Times are game seconds, so a pause freezes it.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/loader/Describe.h"

#include <cstddef>
#include <string>
#include <vector>

class scoreFeedback : public qe::Behaviour {
public:
    // Editor-set.
    qe::ObjRef layer;         // a full-screen UI object the popups go under
    qe::ObjRef popup;         // an inactive model each popup is a copy of: a text, or a plate with one
    qe::ObjRef scoreText;     // the score number that pulses
    float lifetime = 1.4f;    // how long a popup shows
    float rise = 170;         // reference pixels it climbs in that time
    float mergeWithin = 0.6f; // a point this soon after the last of its sign joins its popup
    float popSeconds = 0.18f; // a popup swells in this long, then settles
    float popScale = 1.5f;    // its type size at the top of the swell, against the model's
    float pulseSeconds = 0.3f;
    float pulseScale = 1.3f;
    qe::Color takenColor{0.9f, 0.22f, 0.27f, 1};
    qe::Vec2 fallback{540, 1100}; // where a popup shows when its object is gone or out of view

    struct Shown {
        qe::ObjRef object;
        int points = 0;      // signed
        float age = 0;       // since it showed: how far it has risen
        float sinceLast = 0; // since its last point: its swell, its fade and its end
        qe::Vec2 at;
    };
    std::vector<Shown> shown;
    std::size_t seen = 0; // entries of the record already shown
    float pulseAge = -1;  // below 0: not pulsing

    static void describe(qe::Describer& d);
    static std::string label(int points); // "+4", "−1" (with a real minus sign)

    void start() override;
    void update() override;

private:
    float baseFont = 0;
    float baseScoreFont = 0;
    qe::Color baseColor;
    qe::Color baseBack;

    void take(const std::string& entry);
    qe::Vec2 whereIs(const std::string& name);
    void spawn(int points, qe::Vec2 at);
    void animate(Shown& s);
    void pulse();
};
