#pragma once
// A stack that collapses: its pieces are held by kinematic bodies until a ball passes through the
// stack's volume, and then fall under physics. Shared by the competition and the practice stacks.
#include "platform/core/ObjRef.h"

#include <vector>

namespace props {

// Every piece with a body becomes dynamic; pieces without one (or already gone) are skipped.
void releasePieces(const std::vector<qe::ObjRef>& allPiece);

} // namespace props
