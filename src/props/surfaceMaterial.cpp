/*
 * Puts one colour from a list on an object's mesh, checking the index and then the mesh before it
 * changes anything.
 */
#include "props/surfaceMaterial.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <string>

namespace props {

void showMaterial(qe::GameObject& obj, const std::vector<qe::Color>& materials, int index) {
    // The size is cast to int to keep the comparison signed; with two materials, index 2 is
    // already refused.
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        qe::logLine("SS! scene error: '" + obj.path() + "' has no material " + std::to_string(index) +
                    " in field 'materials'");
        return;
    }
    if (!obj.mesh) {
        qe::logLine("SS! scene error: '" + obj.path() + "' has no mesh to show its material on");
        return;
    }
    obj.mesh->color = materials[index];
}

} // namespace props
