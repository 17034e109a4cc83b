#include "props/duckMoveHelper.h"

#include "props/swingStep.h"

void duckMoveHelper::describe(qe::Describer& d) {
    d.field("minX", &duckMoveHelper::minX);
    d.field("maxX", &duckMoveHelper::maxX);
    d.field("moveObject", &duckMoveHelper::moveObject);
    d.field("moveSide", &duckMoveHelper::moveSide);
}

void duckMoveHelper::fixedUpdate() {
    objMovementX();
}

void duckMoveHelper::objMovementX() {
    qe::GameObject* duck = moveObject.get();
    if (!duck) return; // a duck knocked away by a trigger stops the swim quietly
    qe::Vec3 p = duck->position();
    int side = props::swingSide(p.x, minX, maxX, moveSide);
    // Past an end: face the other way. The step back brings it inside again, so it turns once.
    if (p.x > maxX || p.x < minX) duck->rotate({0, 180, 0});
    moveSide = side;
    p.x = props::halfwayStep(p.x, reach, moveSide);
    duck->setPosition(p);
}
