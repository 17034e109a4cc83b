/*
 * Scales the turn by frame time, so the speed does not depend on the frame rate.
 */
#include "props/objTurnHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void objTurnHelper::update() {
    gameObject->rotate({0, 0, degreesPerSecond * runtime().deltaTime});
}
