#pragma once
// Targets show their state by the look of their surface: a scene gives a list of materials and the
// prop shows one entry on the mesh of its own object. A material here is the mesh colour.
#include "platform/core/Math.h"

#include <vector>

namespace qe {
class GameObject;
}

namespace props {

// Shows materials[index] on obj's mesh. A list too short, or an object without a mesh, is a scene
// error: logged, and the look stays as it is.
void showMaterial(qe::GameObject& obj, const std::vector<qe::Color>& materials, int index);

} // namespace props
