/*
 * Releases the pieces for each matching ball, then gives the single point and, in enjoy mode,
 * schedules the scoring ball's removal.
 */
#include "props/breakTryObjectPractice.h"

#include "props/breakPieces.h"
#include "props/pointRules.h"
#include "props/sceneRefs.h"
#include "run/utilityEngine.h"

void breakTryObjectPractice::describe(qe::Describer& d) {
    d.field("allPiece", &breakTryObjectPractice::allPiece);
}

void breakTryObjectPractice::onTriggerEnter(qe::GameObject& other) {
    if (!props::startsWith(other.name, startPrefix)) return;
    // Comes before the isScored check, so balls after the first still free the pieces.
    props::releasePieces(allPiece);
    if (isScored) return;
    isScored = true;
    props::addPoint(other.name);
    callSound();
    // Reached only by the ball that scored; later balls have already returned above and are not
    // cleared from here.
    if (utilityEngine::enjoyMode()) destroyPractice(other);
}

void breakTryObjectPractice::callSound() {
    props::play(Sound::woodDestroy);
}

void breakTryObjectPractice::destroyPractice(qe::GameObject& ball) {
    props::removeAfter(ball, ballRemoval);
}
