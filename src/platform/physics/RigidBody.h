#pragma once
// The rigid body and collider components of a scene object. Gameplay talks to physics only through
// these; the runtime creates the physics proxies while the object is active in the hierarchy.
#include "platform/physics/PhysicsWorld.h"

#include <string>
#include <vector>

namespace qe {

struct Collider {
    ShapeDesc shape;
    float friction = -1;    // static colliders only; < 0 keeps the default
    float restitution = -1; // static colliders only; < 0 keeps the default
};

class RigidBody {
public:
    BodyDesc desc{BodyKind::Dynamic};

    // Valid while the owner is active in the hierarchy; every call is a no-op otherwise.
    PhysicsWorld* world = nullptr;
    BodyId id = 0;

    bool isKinematic() const { return desc.kind == BodyKind::Kinematic; }
    void setKinematic(bool on);
    float mass() const { return desc.mass; }
    void setMass(float m);
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void addImpulse(Vec3 impulse);
    void addForce(Vec3 force);
    void addTorque(Vec3 torque);
    void addExplosionForce(float strength, Vec3 centre, float radius, float upwards);
    void wake();
    bool sleeping() const;
};

} // namespace qe
