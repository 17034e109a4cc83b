#pragma once
// Every static of the game that carries over between scenes, put back as a fresh process has it.
// Tests call this before and after each scene test so no state leaks from one test into the next.
#include "registry/ProcessStatics.h"

namespace qetest {

inline void resetGameStatics() { resetProcessStatics(); }

} // namespace qetest
