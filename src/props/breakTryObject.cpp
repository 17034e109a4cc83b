/*
 * Awards one point for the first matching ball and releases the pieces for each matching ball, so
 * only the scoring part depends on isScored.
 */
#include "props/breakTryObject.h"

#include "props/breakPieces.h"
#include "props/pointRules.h"

void breakTryObject::describe(qe::Describer& d) {
    d.field("allPiece", &breakTryObject::allPiece);
}

void breakTryObject::onTriggerEnter(qe::GameObject& other) {
    if (!props::startsWith(other.name, startPrefix)) return;
    if (!isScored) {
        // Nothing here sets this back to false, so the stack gives one point in its lifetime,
        // whichever ball comes next.
        isScored = true;
        props::addPoint(other.name);
        callSound();
    }
    props::releasePieces(allPiece);
}

void breakTryObject::callSound() {
    props::play(Sound::woodDestroy);
}
