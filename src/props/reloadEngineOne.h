#pragma once
// One prop at its point, rebuilt every `step` points: with step 1, a fresh basket (and a fresh
// trigger inside it) 2.1 s after every point.
#include "props/reloadEngineSingle.h"

class reloadEngineOne : public reloadEngineSingle {
public:
    static void describe(qe::Describer& d) { describeSingle(d); }
};
