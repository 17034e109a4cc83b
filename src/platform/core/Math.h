#pragma once
// Small value types for positions, directions and rotations. The world is y-up and left-handed:
// the camera looks towards -z and screen right is world -x.
#include <cmath>

namespace qe {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    bool operator==(const Vec3&) const = default;
    float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float sqrMagnitude() const { return dot(*this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec3 normalized() const {
        float m = magnitude();
        return m > 1e-12f ? *this / m : Vec3{};
    }
    Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quat&) const = default;

    static Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.normalized();
        float h = degrees * 3.14159265358979f / 360.0f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Euler angles in degrees, applied about z, then x, then y (the editor convention the content uses).
    static Quat euler(Vec3 deg) {
        return axisAngle({0, 1, 0}, deg.y) * axisAngle({1, 0, 0}, deg.x) * axisAngle({0, 0, 1}, deg.z);
    }
    Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Quat conjugate() const { return {-x, -y, -z, w}; }
    // Of unit quaternions: the cosine of half the turn between them (sign aside).
    float dot(Quat q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
    Quat normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-12f ? Quat{x / m, y / m, z / m, w / m} : Quat{};
    }
    Vec3 rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = u.cross(v) * 2.0f;
        return v + t * w + u.cross(t);
    }
};

// A rigid placement in the world: rotation then translation.
struct Pose {
    Vec3 position;
    Quat rotation;
    Pose operator*(const Pose& child) const {
        return {position + rotation.rotate(child.position), rotation * child.rotation};
    }
    Pose inverse() const {
        Quat r = rotation.conjugate();
        return {r.rotate(-position), r};
    }
};

// t of the way from a to b (t outside 0..1 extrapolates).
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// t of the way from rotation a to rotation b, the short way round (normalised linear blend: close to
// a slerp for the small turns of one physics step, and cheaper).
inline Quat nlerp(Quat a, Quat b, float t) {
    float s = a.dot(b) < 0 ? -t : t; // q and -q are the same rotation
    float k = 1 - t;
    return Quat{a.x * k + b.x * s, a.y * k + b.y * s, a.z * k + b.z * s, a.w * k + b.w * s}.normalized();
}

// A placement with the scale that goes with it, as the renderer draws an object.
struct DrawnTransform {
    Pose pose;
    Vec3 scale{1, 1, 1}; // lossy scale
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

} // namespace qe
