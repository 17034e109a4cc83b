#pragma once
// A bounce surface (a floor, a board, a rope) that a ball must touch before a basketCanTrigger
// basket counts it. Every object that hits any jump surface of the scene goes on one list for the
// whole world; the basket asks canScore(name).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"
#include "props/nameList.h"
#include "session/GameSession.h"

#include <string>

class basketJumpObj : public qe::Behaviour {
public:
    bool callBallSound = false; // the ball bounce; otherwise the rope twang

    // Names that have bounced on a jump surface of this scene, once per contact. Every jump
    // surface empties it when the scene starts, before any contact can be reported.
    static props::nameList& jumpedObj() { return GameSession::current().jumpedObj; }

    static void describe(qe::Describer& d);
    void start() override;
    void onCollisionEnter(const qe::Collision& contact) override;

    static bool canScore(const std::string& name) { return jumpedObj().isAgain(name); }
    void callBasketBallSound();
    void callRopeSound();
};
