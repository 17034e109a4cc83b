#pragma once
// The physics world, on Bullet. This header is the whole of what the rest of the program sees:
// no Bullet type crosses it. Collision objects carry a 64-bit owner id (the scene object's id),
// which is how events and queries name what they found.
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qe {

enum class ShapeType { Box, Sphere, Capsule, Cylinder };

struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vec3 center;        // offset in the owner's local frame
    Quat rotation;      // orientation in the owner's local frame
    Vec3 size{1, 1, 1}; // box: full extents
    float radius = 0.5f;
    float height = 2.0f; // capsule: total height including caps; cylinder: full height
    int axis = 1;        // capsule/cylinder direction: 0 x, 1 y, 2 z
    float margin = -1;   // collision margin in metres; < 0 picks a small one from the shape's size
    bool trigger = false;
    Vec3 scale{1, 1, 1}; // the owner's world scale, applied to the shape
};

enum class BodyKind { Static, Dynamic, Kinematic };

struct BodyDesc {
    BodyKind kind = BodyKind::Static;
    float mass = 1.0f;
    float friction = 0.6f;
    float restitution = 0.0f;
    float rollingFriction = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool canSleep = true;
    // A dynamic body that starts asleep stays put until something awake touches it: stacks of small
    // props built at rest (can pyramids, bottle rows) then stand until the first hit.
    bool startAsleep = false;
};

// Handle of a collision object in the world; 0 is "none". Stale handles are ignored safely.
using BodyId = std::uint32_t;

enum class TriggerPhase { Enter, Stay, Exit };

// Reported per pair of owners, not per shape: an owner with several shapes overlapping a trigger
// enters once, stays once per step and exits once when its last shape leaves. Enter is followed by
// a Stay in the same step, so Stay comes for every step the pair overlaps. Overlaps are those of
// the step's collision pass, that is at the poses the step started from. Triggers see dynamic and
// kinematic bodies, asleep or awake, but not static colliders or other triggers.
struct TriggerEvent {
    TriggerPhase phase;
    std::uint64_t trigger; // owner of the trigger volume
    std::uint64_t other;   // owner of the body that overlaps it
};

// One per owner pair whose solid contact began this step; a < b.
struct ContactEvent {
    std::uint64_t a;
    std::uint64_t b;
    Vec3 relativeVelocity; // velocity of a minus velocity of b, from before the solver ran
};

struct RayHit {
    bool hit = false;
    Vec3 point;
    Vec3 normal{0, 1, 0};
    std::uint64_t owner = 0;
};

struct OverlapHit {
    std::uint64_t owner;
    BodyId body;       // the collision object the shape belongs to
    bool hasRigidBody; // dynamic or kinematic body, as opposed to a static collider
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A body or static collider made of solid shapes (one compound when there are several); shapes
    // marked as triggers are left out. A compound turns about its centre of mass (shapes weighed by
    // volume); poses are always the owner's. Contact friction and restitution are the averages of
    // the two bodies'. A body with a cylinder and no rolling friction of its own gets a third of the
    // cylinder's radius.
    BodyId createBody(const BodyDesc& desc, const std::vector<ShapeDesc>& shapes, const Pose& pose,
                      std::uint64_t owner);
    // A trigger volume made of one or more shapes; it moves only when setPose is called.
    BodyId createTrigger(const std::vector<ShapeDesc>& shapes, const Pose& pose, std::uint64_t owner);
    // Removes at once; pairs involving it vanish without an exit or any other event.
    void destroy(BodyId id);

    void setKind(BodyId id, BodyKind kind); // dynamic <-> kinematic at run time
    BodyKind kind(BodyId id) const;
    void setMass(BodyId id, float mass);
    float mass(BodyId id) const;

    Pose pose(BodyId id) const;
    // Teleport: velocities are kept (dynamic) or stay zero (kinematic). A sleeping body stays asleep
    // where it is put and wakes what rested on it; a moved static collider wakes the sleeping bodies
    // it touched before or touches now, and no others.
    void setPose(BodyId id, const Pose& pose);
    Vec3 velocity(BodyId id) const;
    void setVelocity(BodyId id, Vec3 v); // velocities, impulses and forces act on dynamic bodies only
    Vec3 angularVelocity(BodyId id) const;
    void setAngularVelocity(BodyId id, Vec3 w);
    void addImpulse(BodyId id, Vec3 impulse); // change of momentum at the centre, now
    void addForce(BodyId id, Vec3 force);     // continuous force for the next step only
    void addTorque(BodyId id, Vec3 torque);   // continuous torque for the next step only
    // Force for the next step: strength * (1 - distance / radius) along the direction from the
    // centre (taken `upwards` below the given one) to the body; nothing beyond the radius. The
    // distance is from the given centre to the body's centre of mass.
    void addExplosionForce(BodyId id, float strength, Vec3 centre, float radius, float upwards);
    void wake(BodyId id);
    bool sleeping(BodyId id) const;

    // One fixed step of dt seconds; afterwards triggerEvents() and contactEvents() hold this step's events.
    void step(float dt);
    // Wall seconds spent inside Bullet's own stepping since the world was made: what the bodies
    // cost without the engine around them (event reporting and pose write-back excluded).
    double bulletSeconds() const;
    const std::vector<TriggerEvent>& triggerEvents() const;
    const std::vector<ContactEvent>& contactEvents() const;

    // Dynamic bodies that moved in the last step, for writing poses back to their owners.
    struct Moved {
        std::uint64_t owner;
        BodyId body;
        Pose pose;
    };
    const std::vector<Moved>& movedBodies() const;

    // Every shape touching the sphere: one hit per shape, so an owner with two shapes in range appears twice.
    std::vector<OverlapHit> overlapSphere(Vec3 centre, float radius) const;

    // The first solid shape (static, dynamic or kinematic; never a trigger) the segment from `from`
    // to `to` meets, skipping the shapes of `ignoreOwner`.
    RayHit rayCast(Vec3 from, Vec3 to, std::uint64_t ignoreOwner = 0) const;
    int bodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace qe
