/*
 * Polls the score against the threshold kept in realoadScore and empties the inherited name list
 * whenever the step rule says a step is due.
 */
#include "props/floorStepVolume.h"

#include "props/stepRule.h"

void floorStepVolume::describeStep(qe::Describer& d) {
    describeFloor(d);
    d.field("step", &floorStepVolume::step);
    d.action("reloadArray", &floorStepVolume::reloadArray);
}

void floorStepVolume::start() {
    floorVolume::start(); // the list starts empty
    realoadScore = props::firstStepScore(step);
}

void floorStepVolume::update() {
    if (props::stepDue(realoadScore, step)) reloadArray();
}
