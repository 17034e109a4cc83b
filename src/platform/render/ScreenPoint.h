#pragma once
// Where a point of the world shows on the reference screen (1080 x 1920 pixels, origin bottom-left),
// seen through the scene's camera: the first active camera object, depth first in scene order, as
// the desktop draws it, or the default camera at (0, 1.6, 6) looking towards -z. The view fills the
// reference screen, so its aspect is the screen's.
#include "platform/core/Math.h"

#include <optional>

namespace qe {

class Runtime;

struct SceneCamera {
    Pose pose{{0, 1.6f, 6}, {}};
    float fieldOfView = 60; // vertical, degrees

    // Nothing for a point level with or behind the camera.
    std::optional<Vec2> toReference(Vec3 world) const;
};

SceneCamera sceneCamera(Runtime& rt);

} // namespace qe
