/*
 * Counts balls by name: an object whose name starts with BALL_ scores on its first entry into the
 * trigger, and the label is rewritten after each new point.
 */
#include "demo/demoBasket.h"

#include "platform/core/Runtime.h"

#include <algorithm>

void demoBasket::describe(qe::Describer& d) {
    d.field("label", &demoBasket::label);
    d.field("labelPrefix", &demoBasket::labelPrefix);
    d.field("scoreClip", &demoBasket::scoreClip);
    d.field("removeDelay", &demoBasket::removeDelay);
}

void demoBasket::start() {
    show();
}

void demoBasket::onTriggerEnter(qe::GameObject& other) {
    if (other.name.rfind("BALL_", 0) != 0) return;
    if (std::find(scored.begin(), scored.end(), other.name) == scored.end()) {
        scored.push_back(other.name);
        ++score;
        runtime().playClip(scoreClip);
        show();
    }
    // Outside the check above, so a repeated entry also asks for removal, without scoring.
    runtime().destroy(&other, removeDelay);
}

void demoBasket::show() {
    if (auto* l = label.get(); l && l->text) l->text->value = labelPrefix + std::to_string(score);
}
