/*
 * Answers a collision according to the box's state, asking first whether it can score and then
 * whether it is already full. The first hit with a body freezes that body, changes the look and
 * scores.
 */
#include "props/tenisBox.h"

#include "props/pointRules.h"
#include "props/surfaceMaterial.h"

void tenisBox::describe(qe::Describer& d) {
    d.field("canScore", &tenisBox::canScore);
    d.field("materials", &tenisBox::materials);
}

void tenisBox::start() {
    if (!canScore) props::showMaterial(*gameObject, materials, closedMaterial);
}

void tenisBox::onCollisionEnter(const qe::Collision& contact) {
    if (!canScore) {
        props::playInvalid();
        return;
    }
    if (isScored) {
        props::play(Sound::woodHit);
        return;
    }
    // Only something with a body can be caught.
    if (!contact.otherBody) return;
    // Set only after the body check, so a hit by something without a body leaves the box free to
    // catch the next one.
    isScored = true;
    contact.otherBody->setKinematic(true);
    props::showMaterial(*gameObject, materials, hitMaterial);
    props::addPoint(contact.other->name);
    callSound();
}

void tenisBox::callSound() {
    props::playValid();
}
