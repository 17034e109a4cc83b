/*
 * Turns collisions into points, one per name, each with a sound and a change of material.
 * onCollisionEnter rejects repeats first, then records the hit, and oneTimeScore decides whether
 * the hit look stays or a routine turns it back.
 */
#include "props/targetBox.h"

#include "props/pointRules.h"
#include "props/surfaceMaterial.h"

void targetBox::describe(qe::Describer& d) {
    d.field("materials", &targetBox::materials);
    d.field("oneTimeScore", &targetBox::oneTimeScore);
}

void targetBox::start() {
    scoredName.clear();
}

void targetBox::onCollisionEnter(const qe::Collision& contact) {
    const std::string& name = contact.other->name;
    if (isAgain(name)) return;
    // isScored matters in one-time mode alone; otherwise a new name still scores after earlier
    // hits.
    if (oneTimeScore && isScored) return;
    isScored = true;
    props::scoreNewName(scoredName, name);
    callSound();
    if (oneTimeScore)
        props::showMaterial(*gameObject, materials, hitMaterial);
    else
        startRoutine(targetAnimation());
}

void targetBox::callSound() {
    props::playValid();
}

qe::Routine targetBox::targetAnimation() {
    props::showMaterial(*gameObject, materials, hitMaterial);
    // The wait hands control back, so the collision callback does not block for the flash.
    co_await qe::wait(flashSeconds);
    props::showMaterial(*gameObject, materials, normalMaterial);
}
