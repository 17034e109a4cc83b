#pragma once
// Clears thrown objects that reach it (names beginning with objPrefix) 3 s after they enter;
// nothing scores here.
#include "props/clearVolume.h"

class bottomTriggerForJustBall : public clearVolume {
public:
    bottomTriggerForJustBall() : clearVolume(3.0f) {}
    static void describe(qe::Describer& d) { describePrefix(d); }
};
