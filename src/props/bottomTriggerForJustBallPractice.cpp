/*
 * Picks the clearing delay once at the start, so a later change of mode does not alter it.
 */
#include "props/bottomTriggerForJustBallPractice.h"

#include "run/utilityEngine.h"

void bottomTriggerForJustBallPractice::start() {
    destroyTime = utilityEngine::enjoyMode() ? practiceDelay : competitionDelay;
}
