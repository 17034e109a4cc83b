/*
 * Forwards body calls to the physics world when both the world pointer and a nonzero id are set;
 * only kind and mass are also kept in desc, so they alone can change while detached.
 */
#include "platform/physics/RigidBody.h"

namespace qe {

void RigidBody::setKinematic(bool on) {
    // Stored before the guard, so isKinematic() answers correctly while detached. Passing false
    // always gives Dynamic, even if desc held Static.
    desc.kind = on ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (world && id) world->setKind(id, desc.kind);
}

void RigidBody::setMass(float m) {
    desc.mass = m;
    if (world && id) world->setMass(id, m);
}

Vec3 RigidBody::velocity() const {
    // A zero result can mean detached as well as at rest.
    return world && id ? world->velocity(id) : Vec3{};
}
void RigidBody::setVelocity(Vec3 v) {
    // Nothing is stored here, so a velocity set while detached is lost.
    if (world && id) world->setVelocity(id, v);
}
Vec3 RigidBody::angularVelocity() const {
    return world && id ? world->angularVelocity(id) : Vec3{};
}
void RigidBody::setAngularVelocity(Vec3 w) {
    if (world && id) world->setAngularVelocity(id, w);
}
void RigidBody::addImpulse(Vec3 impulse) {
    if (world && id) world->addImpulse(id, impulse);
}
void RigidBody::addForce(Vec3 force) {
    if (world && id) world->addForce(id, force);
}
void RigidBody::addTorque(Vec3 torque) {
    if (world && id) world->addTorque(id, torque);
}
void RigidBody::addExplosionForce(float strength, Vec3 centre, float radius, float upwards) {
    if (world && id) world->addExplosionForce(id, strength, centre, radius, upwards);
}
void RigidBody::wake() {
    if (world && id) world->wake(id);
}
bool RigidBody::sleeping() const {
    // False also covers a detached body, so it does not prove the body is being simulated.
    return world && id ? world->sleeping(id) : false;
}

} // namespace qe
