#include "props/duckMoveLineHelper.h"

#include "platform/core/Runtime.h"
#include "props/sceneRefs.h"

void duckMoveLineHelper::describe(qe::Describer& d) {
    d.field("duck", &duckMoveLineHelper::duck).required();
    d.field("duckStartPosition", &duckMoveLineHelper::duckStartPosition);
}

void duckMoveLineHelper::start() {
    moveDuck();
    repeat(every, every, [this] { moveDuck(); });
}

void duckMoveLineHelper::moveDuck() {
    qe::GameObject* copy = runtime().instantiate(duck, {}, qe::Quat::identity());
    if (!copy) return; // the runtime has logged why
    copy->name = duckPrefix + std::to_string(i);
    // Placed while kinematic, so the teleport and the turn carry no motion of their own.
    if (copy->body) copy->body->setKinematic(true);
    if (qe::GameObject* startAt = props::resolve(duckStartPosition, *this, "duckStartPosition"))
        copy->setPosition(startAt->position());
    copy->rotate(facing);
    if (copy->body) {
        copy->body->setKinematic(false);
        copy->body->addImpulse({push, 0, 0});
    }
    ++i;
}
