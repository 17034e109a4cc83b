#pragma once
// A table top that clears thrown balls 2 s after they land on it; nothing scores here.
#include "props/clearVolume.h"

class tableDestroyTrigger : public clearVolume {
public:
    tableDestroyTrigger() : clearVolume(2.0f) {}
    static void describe(qe::Describer&) {}
};
