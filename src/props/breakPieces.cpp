/*
 * Hands held pieces over to physics by making each body dynamic and waking it.
 */
#include "props/breakPieces.h"

#include "platform/core/GameObject.h"

namespace props {

void releasePieces(const std::vector<qe::ObjRef>& allPiece) {
    for (const qe::ObjRef& ref : allPiece) {
        qe::GameObject* piece = ref.get();
        if (!piece || !piece->body) continue;
        piece->body->setKinematic(false);
        // A sleeping body is not simulated, so without this a released piece could hang in the air
        // until something touched it.
        piece->body->wake();
    }
}

} // namespace props
