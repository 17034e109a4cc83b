#pragma once
// The game clock: sixty ticks of 2.0 game seconds, shown as a number and a filling bar. In a
// competition or practice game it starts with the first throw; in a multiplayer or event game at
// once, behind the 6.0 second countdown. When time runs out it raises the time-over flag that ends
// the game, then removes itself, leaving the last number on the display.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class timeTimer : public qe::Behaviour {
public:
    static constexpr int ticks = 60; // the count and the bar's scale, whatever startTime says
    static constexpr float tickSeconds = 2.0f;
    static constexpr float countdownSeconds = 6.0f;

    // Editor-set.
    qe::ObjRef timeText;       // the number
    qe::ObjRef timeLoadingBar; // an image whose fill shows the time gone
    int startTime = 60;        // shown before the first tick

    bool isTimerStart = false;

    static void describe(qe::Describer& d);

    void start() override;
    void update() override;

private:
    void beginClock();
    qe::Routine clockRoutine();
    void show(int value);
    void fill(float fraction);
};
