/*
 * Runs the flip-book as an endless routine that begins with the object. Each round finds the
 * target image, writes the current picture, moves the counter on and waits. The counter belongs to
 * the behaviour, so a second loop from playAnimation takes the next picture instead of repeating
 * the first loop's.
 */
#include "props/spriteAnimation.h"

#include "platform/log/Log.h"
#include "props/sceneRefs.h"

void spriteAnimation::describe(qe::Describer& d) {
    d.field("sprites", &spriteAnimation::sprites);
    d.field("spriteImage", &spriteAnimation::spriteImage);
    d.field("delaytime", &spriteAnimation::delaytime);
    d.action("playAnimation", &spriteAnimation::playAnimation);
}

void spriteAnimation::start() {
    playAnimation();
}

void spriteAnimation::playAnimation() {
    startRoutine(sAnimation());
}

qe::Routine spriteAnimation::sAnimation() {
    // Must come before the loop, since sprites[i] needs at least one picture.
    if (sprites.empty()) {
        qe::logLine("SS! scene error: '" + gameObject->path() + "' has no pictures in field 'sprites'");
        co_return;
    }
    for (;;) {
        // Looked up again each round, because the object may go during the wait; the routine then
        // ends.
        qe::GameObject* target = props::resolve(spriteImage, *this, "spriteImage");
        if (!target || !target->image) {
            if (target)
                qe::logLine("SS! scene error: '" + target->path() + "' has no image for the flip-book");
            co_return;
        }
        // Both i and sprites are public and may change during a wait, so the index is checked
        // before use. With three pictures it runs 0, 1, 2, 0.
        if (i < 0 || i >= static_cast<int>(sprites.size())) i = 0;
        target->image->picture = sprites[i];
        if (++i >= static_cast<int>(sprites.size())) i = 0;
        // A wait of nothing would never give the frame back; the shortest delay is one frame.
        if (delaytime > 0)
            co_await qe::wait(delaytime);
        else
            co_await qe::nextFrame();
    }
}
