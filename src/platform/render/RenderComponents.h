#pragma once
// What the renderer draws of a scene object: lit primitive meshes, the camera and the light.
#include "platform/core/Math.h"

#include <string>

namespace qe {

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane, Cone, Torus };

struct MeshRenderer {
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1}; // box and plane extents; sphere, cylinder, cone: x by z across, y = height; capsule: x = diameter
    Vec3 center;        // offset in the object's local frame
    Color color{0.8f, 0.8f, 0.8f, 1};
    float shininess = 16;      // 0 matte .. 128 glossy
    float innerRadius = 0.25f; // torus tube radius as a fraction of the diameter
    std::string texture;       // optional picture stem under content/pictures
    bool visible = true;
};

struct Camera {
    float fieldOfView = 60; // vertical, degrees
    float nearPlane = 0.05f;
    float farPlane = 200;
    Color background{0.55f, 0.75f, 0.95f, 1};
};

struct Light {
    Vec3 direction{-0.3f, -1.0f, -0.5f}; // world direction the light travels
    Color color{1, 1, 1, 1};
    float ambient = 0.35f;
};

} // namespace qe
