/*
 * Hides all the covers at the start, then again each time the step rule reports the score due. The
 * lowered step serves as both the first threshold and the interval.
 */
#include "props/coverTriggerStepArray.h"

#include "platform/log/Log.h"
#include "props/sceneRefs.h"
#include "props/stepRule.h"

void coverTriggerStepArray::describe(qe::Describer& d) {
    d.field("covers", &coverTriggerStepArray::covers);
    d.field("step", &coverTriggerStepArray::step);
}

void coverTriggerStepArray::start() {
    // The lowered value is what the rest of the class sees: a scene step of 3 becomes 2, and a
    // step of 1 becomes 0 and is reported below. Running start() twice would lower it again.
    step -= 1;
    realoadScore = step;
    if (step < 1)
        qe::logLine("SS! scene error: '" + gameObject->path() +
                    "' needs a step of at least 2; it opens only at the start");
    // Called even when the step is too small, so the covers open at least once.
    openCover();
}

void coverTriggerStepArray::update() {
    if (step < 1) return; // the threshold would never move on
    if (!props::stepDue(realoadScore, step)) return;
    qe::logLine("SS! reload");
    openCover();
}

void coverTriggerStepArray::openCover() {
    // An empty list makes this loop do nothing.
    for (size_t n = 0; n < covers.size(); ++n) {
        qe::logLine("SS! HEY HEY");
        props::setShown(covers[n], false, *this, "covers");
    }
}
