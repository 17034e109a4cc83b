/*
 * Passes a collision on to the shared sound player when the other object's name begins with the
 * ball prefix.
 */
#include "props/objSound.h"

#include "platform/core/GameObject.h"
#include "props/pointRules.h"

void objSound::describe(qe::Describer& d) {
    d.field("enumSound", &objSound::enumSound);
}

void objSound::onCollisionEnter(const qe::Collision& contact) {
    if (props::isBall(contact.other->name)) props::play(enumSound);
}
