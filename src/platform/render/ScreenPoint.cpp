/*
 * Projects world points onto the reference screen as the scene's camera sees them. A depth-first
 * search picks the camera, its pose and field of view are copied, and toReference then works from
 * that copy alone.
 */
#include "platform/render/ScreenPoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderComponents.h"

#include <cmath>

namespace qe {

namespace {

constexpr float kWidth = 1080, kHeight = 1920;

// An inactive or removed object hides its whole subtree, so a camera below it is not found.
const GameObject* firstCamera(const GameObject& o) {
    if (!o.activeSelf() || o.removed()) return nullptr;
    if (o.camera) return &o;
    for (auto& c : o.children)
        if (const GameObject* found = firstCamera(*c)) return found;
    return nullptr;
}

} // namespace

std::optional<Vec2> SceneCamera::toReference(Vec3 world) const {
    // The camera's frame: it looks along rotation * -z, up is rotation * +y, screen right rotation * -x.
    Vec3 d = world - pose.position;
    float depth = d.dot(pose.rotation.rotate({0, 0, -1}));
    if (depth <= 1e-4f) return std::nullopt;
    float right = d.dot(pose.rotation.rotate({-1, 0, 0}));
    float up = d.dot(pose.rotation.rotate({0, 1, 0}));
    // Dividing by 360 gives half the angle in radians: a field of 60 degrees uses tan(30 degrees),
    // about 0.577.
    float halfHeight = depth * std::tan(fieldOfView * 3.14159265358979f / 360.0f);
    float halfWidth = halfHeight * kWidth / kHeight;
    return Vec2{(right / halfWidth + 1) * kWidth / 2, (up / halfHeight + 1) * kHeight / 2};
}

SceneCamera sceneCamera(Runtime& rt) {
    SceneCamera cam;
    for (auto& root : rt.roots())
        if (const GameObject* found = firstCamera(*root)) {
            cam.pose = found->worldPose();
            cam.fieldOfView = found->camera->fieldOfView;
            break;
        }
    return cam;
}

} // namespace qe
