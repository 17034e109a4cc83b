#pragma once
// The first-launch hint: until the player's first throw ever, a hand draws a swipe up from the ball
// that waits, again and again, with a trail growing behind it. It shows only while a ball waits and
// the game is not paused (the ladder, the countdown and the pause panel stop input too). The first
// throw stores "SWIPEHINT" 1, so it never shows again. Times are game seconds.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/loader/Describe.h"

class swipeHint : public qe::Behaviour {
public:
    // Editor-set.
    qe::ObjRef hint;          // the whole hint, hidden in the scene file
    qe::ObjRef hand;          // moved along the stroke
    qe::ObjRef trail;         // a vertically filled image from the start of the stroke
    float strokeLength = 420; // reference pixels up the screen
    float strokeSeconds = 0.9f;
    float restSeconds = 0.6f;    // between strokes
    qe::Vec2 belowBall{40, -60}; // where the stroke starts, from the ball on screen

    float phase = 0; // seconds into the current stroke and rest
    bool done = false;

    static void describe(qe::Describer& d);
    static bool wasShown();

    void start() override;
    void update() override;

private:
    bool ballWaits() const;
    void place(float t);
    void finish();
};
