/*
 * Rocks the object by comparing its current rotation with limits fixed at start and turning
 * towards the side that swingSide returns.
 */
#include "props/objTurnHelperWithLimit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "props/swingStep.h"

void objTurnHelperWithLimit::start() {
    firstPosition = gameObject->rotation();
    // The limits are quaternion components, not degrees: for a board that starts unrotated and
    // turns purely about z, 0.3 is about 35 degrees.
    minZ = firstPosition.z - limit;
    maxZ = firstPosition.z + limit;
}

void objTurnHelperWithLimit::update() {
    moveSide = props::swingSide(gameObject->rotation().z, minZ, maxZ, moveSide);
    gameObject->rotate({0, 0, static_cast<float>(moveSide) * degreesPerSecond * runtime().deltaTime});
}
