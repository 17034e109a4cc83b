/*
 * Swings the referenced object along one axis around the position it had at start. The limits for
 * all three axes and the reach are fixed once; after that each physics step picks the axis from
 * move, and moveAlong reads the current position, chooses a side and writes the new position back.
 */
#include "props/objMoveHelper.h"

#include "props/sceneRefs.h"
#include "props/swingStep.h"

void objMoveHelper::describe(qe::Describer& d) {
    d.field("move", &objMoveHelper::move);
    d.field("isFast", &objMoveHelper::isFast);
    d.field("moveObject", &objMoveHelper::moveObject);
}

void objMoveHelper::start() {
    // Resolved here once, so an empty reference is reported once rather than every step.
    qe::GameObject* obj = props::resolve(moveObject, *this, "moveObject");
    if (obj) firstPosition = obj->position();
    // A start x of 2 gives limits of -3 and 7. With an empty reference the limits centre on the
    // default firstPosition instead.
    minX = firstPosition.x - range;
    maxX = firstPosition.x + range;
    minY = firstPosition.y - range;
    maxY = firstPosition.y + range;
    minZ = firstPosition.z - range;
    maxZ = firstPosition.z + range;
    if (isFast) cMove = fastMove;
}

void objMoveHelper::fixedUpdate() {
    switch (move) {
    case MoveStyle::horizontal:
        objMovementX();
        break;
    case MoveStyle::vertical:
        // The style called vertical runs along z; the y axis belongs to up.
        objMovementZ();
        break;
    case MoveStyle::up:
        objMovementY();
        break;
    }
}

void objMoveHelper::moveAlong(float qe::Vec3::*axis, float lo, float hi) {
    qe::GameObject* obj = moveObject.get();
    if (!obj) return;
    qe::Vec3 p = obj->position();
    // The side is settled before the step is taken, so a turn takes effect in this same step, and
    // it is stored for the next one.
    moveSide = props::swingSide(p.*axis, lo, hi, moveSide);
    p.*axis = props::halfwayStep(p.*axis, cMove, moveSide);
    obj->setPosition(p);
}
