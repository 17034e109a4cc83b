#pragma once
// The volume over a ball table: clears thrown balls 2 s after they enter; nothing scores here.
// Kept apart from tableDestroyTrigger because scenes name each.
#include "props/clearVolume.h"

class ballTableDestroyTrigger : public clearVolume {
public:
    ballTableDestroyTrigger() : clearVolume(2.0f) {}
    static void describe(qe::Describer&) {}
};
