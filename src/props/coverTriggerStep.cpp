/*
 * Watches the score each frame and hides the cover whenever the step rule reports that an opening
 * is due.
 */
#include "props/coverTriggerStep.h"

#include "platform/log/Log.h"
#include "props/sceneRefs.h"
#include "props/stepRule.h"

void coverTriggerStep::describe(qe::Describer& d) {
    d.field("cover", &coverTriggerStep::cover);
    d.field("step", &coverTriggerStep::step);
}

void coverTriggerStep::start() {
    realoadScore = props::firstStepScore(step);
    // Reported once here, because update() returns silently on each frame for such a step.
    if (step < 1)
        qe::logLine("SS! scene error: '" + gameObject->path() +
                    "' needs a step of at least 1; it never opens");
}

void coverTriggerStep::update() {
    if (step < 1) return; // the threshold would never move on
    if (!props::stepDue(realoadScore, step, additional)) return;
    // Raised only after the first opening was judged with 0, so later ones come a point late: step
    // 3 opens at 3, then at 7 and 10.
    additional = 1;
    openCover();
}

void coverTriggerStep::openCover() {
    props::setShown(cover, false, *this, "cover");
}
