/*
 * Adds a small turn about the object's own x axis every frame, with moveSide giving both the
 * direction and the speed.
 */
#include "props/objTurnWithParameters.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

void objTurnWithParameters::describe(qe::Describer& d) {
    d.field("margin", &objTurnWithParameters::margin);
}

void objTurnWithParameters::start() {
    firstPosition = gameObject->rotation();
    minX = firstPosition.x - margin;
    maxX = firstPosition.x + margin;
}

void objTurnWithParameters::update() {
    // With moveSide at -1, a frame of 0.02 s turns the prop by -0.02 degrees.
    gameObject->rotate({static_cast<float>(moveSide) * runtime().deltaTime, 0, 0});
}
