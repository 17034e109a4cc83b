/*
 * Closes the basket by showing its cover; nothing in this class hides it, so a further point
 * merely shows it again.
 */
#include "props/basketTriggerCoverOne.h"

#include "props/sceneRefs.h"

void basketTriggerCoverOne::describe(qe::Describer& d) {
    d.field("cover", &basketTriggerCoverOne::cover);
    describeCover(d);
}

void basketTriggerCoverOne::coverManager() {
    props::setShown(cover, true, *this, "cover");
}
