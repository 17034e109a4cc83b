#pragma once
// A stack of pieces that a ball must pass through: the first ball scores, and every ball that
// passes lets the pieces fall.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <vector>

class breakTryObject : public qe::Behaviour {
public:
    static constexpr const char* startPrefix = "BALL_";

    std::vector<qe::ObjRef> allPiece;

    bool isScored = false;

    static void describe(qe::Describer& d);
    void onTriggerEnter(qe::GameObject& other) override;
    void callSound();
};
