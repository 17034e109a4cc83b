/*
 * Turns a pointer drag into a throw. makeReady places a kinematic ball and keeps it in ready;
 * update releases that ball with an impulse scaled from the drag, clears ready and schedules the
 * next makeReady.
 */
#include "demo/demoThrower.h"

#include "platform/core/Runtime.h"

void demoThrower::describe(qe::Describer& d) {
    d.field("ball", &demoThrower::ball).required();
    d.field("startPoint", &demoThrower::startPoint);
    d.field("forwardPerPixel", &demoThrower::forwardPerPixel);
    d.field("upPerPixel", &demoThrower::upPerPixel);
    d.field("sidePerPixel", &demoThrower::sidePerPixel);
    d.field("reloadSeconds", &demoThrower::reloadSeconds);
    d.field("minUpPixels", &demoThrower::minUpPixels);
}

void demoThrower::start() {
    makeReady();
}

void demoThrower::makeReady() {
    qe::GameObject* at = startPoint.get();
    qe::GameObject* b = runtime().instantiate(ball, at ? at->position() : qe::Vec3{}, {});
    if (!b) return;
    // demoBasket tells balls apart by this name; thrown has gone up by the time the next ball is
    // made.
    b->name = "BALL_" + std::to_string(thrown);
    if (b->body) b->body->setKinematic(true);
    ready = b;
}

void demoThrower::update() {
    const qe::PointerInput& p = runtime().pointer;
    if (p.pressed && !p.overButton) {
        pressAt = p.position;
        pressing = true;
    }
    if (!p.released || !pressing) return;
    pressing = false;
    qe::Vec2 d = p.position - pressAt;
    qe::GameObject* b = ready.get();
    if (d.y <= minUpPixels || !b || !b->body) return;
    b->body->setKinematic(false);
    // With the default factors, a drag of 100 right and 400 up gives the impulse (-1, 2, -2).
    b->body->addImpulse({d.x * sidePerPixel, d.y * upPerPixel, -d.y * forwardPerPixel});
    ready = nullptr;
    ++thrown;
    invoke(reloadSeconds, [this] { makeReady(); });
}
