/*
 * Replaces the prop with its broken copy after a hard hit and pushes the bodies around it. The
 * copy is created before the overlap query, so its pieces can be caught by the push.
 */
#include "props/breakObject.h"

#include "platform/core/Runtime.h"

void breakObject::describe(qe::Describer& d) {
    d.field("brokenObject", &breakObject::brokenObject).required();
    d.field("magnitudeCol", &breakObject::magnitudeCol);
    d.field("radius", &breakObject::radius);
    d.field("power", &breakObject::power);
    d.field("upwards", &breakObject::upwards);
}

void breakObject::onCollisionEnter(const qe::Collision& contact) {
    float speed = contact.relativeVelocity.magnitude();
    // The limit itself does not break the prop: at the default 10, a hit of 10 is ignored and 10.5
    // passes. The push grows with the same speed, so at power 2 a hit of 12 gives a force of 24.
    if (broken || !(speed > magnitudeCol)) return;
    // Set before the work begins, so a further contact cannot spawn a second copy.
    broken = true;
    qe::Runtime& rt = runtime();
    qe::Vec3 centre = gameObject->position();
    rt.destroy(gameObject);
    if (qe::GameObject* pieces = rt.instantiate(brokenObject, centre, gameObject->rotation()))
        pieces->setLocalScale(gameObject->localScale());
    // One push per shape in reach, so a body with two shapes there is pushed twice.
    for (const auto& hit : rt.overlapSphere(centre, radius))
        if (hit.body) hit.body->addExplosionForce(power * speed, centre, radius, upwards);
}
