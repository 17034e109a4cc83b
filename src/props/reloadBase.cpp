/*
 * Rebuilds a set of props whenever the score reaches a threshold. Start sets the threshold and
 * launches the first build; update then polls it every frame. Each build is the subclass's
 * reloadAddObject routine, with removeAll and newCopy here keeping the shared list of live props.
 */
#include "props/reloadBase.h"

#include "platform/core/Runtime.h"
#include "platform/log/Log.h"
#include "props/stepRule.h"

void reloadBase::describeCommon(qe::Describer& d) {
    d.field("reloadObj", &reloadBase::reloadObj).required();
    d.field("prefix", &reloadBase::prefix);
    d.action("reloadObject", &reloadBase::reloadObject);
}

void reloadBase::start() {
    realoadScore = props::firstStepScore(stepSize());
    if (stepSize() < 1)
        qe::logLine("SS! scene error: '" + gameObject->path() +
                    "' needs a step of at least 1; it builds once and never again");
    reloadObject();
}

void reloadBase::update() {
    if (stepSize() < 1) return; // the threshold would never move on and rebuild every frame
    if (props::stepDue(realoadScore, stepSize())) reloadObject();
}

void reloadBase::reloadObject() {
    startRoutine(reloadAddObject());
}

void reloadBase::removeAll() {
    // Overlapping rebuilds share this list, so a removal also takes whatever another rebuild has
    // made so far.
    for (qe::ObjRef& ref : objects)
        if (qe::GameObject* prop = ref.get()) runtime().destroy(prop);
    objects.clear();
}

qe::GameObject* reloadBase::newCopy() {
    qe::GameObject* copy = runtime().instantiate(reloadObj, {}, qe::Quat::identity());
    // A failed copy uses up no number and leaves nothing in the list.
    if (!copy) return nullptr; // the runtime has logged why
    // Numbering starts at 0: with prefix "can_" and two props made so far, the next one is
    // "can_2".
    copy->name = prefix + std::to_string(objCount);
    ++objCount;
    objects.emplace_back(copy);
    return copy;
}
