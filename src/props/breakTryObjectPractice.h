#pragma once
// The stack of the practice scenes: the pieces fall first, then the first ball scores, and outside
// a competition that ball is cleared away two seconds later so the next throw has a free path.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <vector>

class breakTryObjectPractice : public qe::Behaviour {
public:
    static constexpr const char* startPrefix = "BALL_";
    static constexpr float ballRemoval = 2.0f; // seconds after its point

    std::vector<qe::ObjRef> allPiece;

    bool isScored = false;

    static void describe(qe::Describer& d);
    void onTriggerEnter(qe::GameObject& other) override;
    void callSound();
    void destroyPractice(qe::GameObject& ball);
};
