#pragma once
// How a camera object sees the world. The world is y-up and left-handed: a camera with the identity
// rotation looks towards world -z, its up is world +y and screen right is world -x. A rotated camera
// carries that frame along: it looks along rotation * (0, 0, -1), up is rotation * (0, 1, 0) and
// screen right is rotation * (-1, 0, 0). (So a camera's view direction is the opposite of its
// object's forward(), which is +z.)
//
// OpenGL's eye space is right-handed, so the view matrix mirrors x. That turns the winding of
// triangles around on screen: the renderer treats clockwise as front facing.
#include "app/GlMath.h"
#include "platform/core/Math.h"

namespace qe {

struct CameraView {
    Pose pose{{0, 1.6f, 6}, {}}; // where the runtime puts a camera when a scene has none
    float fieldOfView = 60;      // vertical, degrees
    float nearPlane = 0.05f;
    float farPlane = 200;

    Vec3 viewDirection() const { return pose.rotation.rotate({0, 0, -1}); }
    Vec3 up() const { return pose.rotation.rotate({0, 1, 0}); }
    Vec3 screenRight() const { return pose.rotation.rotate({-1, 0, 0}); }

    Mat4 view() const;                   // world to eye space
    Mat4 projection(float aspect) const; // eye space to clip space
    Mat4 viewProjection(float aspect) const { return projection(aspect) * view(); }
};

} // namespace qe
