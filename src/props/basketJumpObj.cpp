/*
 * Writes down the name of whatever hits the surface and plays one of two sounds; baskets read the
 * same shared list through canScore().
 */
#include "props/basketJumpObj.h"

#include "props/pointRules.h"

void basketJumpObj::describe(qe::Describer& d) {
    d.field("callBallSound", &basketJumpObj::callBallSound);
}

void basketJumpObj::start() {
    // This replaces the list shared by all surfaces, so a surface started in mid-play would also
    // wipe the bounces recorded by the others.
    jumpedObj() = props::nameList{};
}

void basketJumpObj::onCollisionEnter(const qe::Collision& contact) {
    jumpedObj().add(contact.other->name);
    if (callBallSound)
        callBasketBallSound();
    else
        callRopeSound();
}

void basketJumpObj::callBasketBallSound() {
    props::play(Sound::ball);
}

void basketJumpObj::callRopeSound() {
    props::play(Sound::ropeJump);
}
