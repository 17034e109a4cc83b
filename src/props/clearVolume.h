#pragma once
// The volumes that only clear away: an entering object whose name begins with objPrefix goes
// destroyTime later; nothing scores here. Scenes set the prefix only where a class describes it.
#include "platform/core/Behaviour.h"
#include "platform/loader/Describe.h"
#include "props/pointRules.h"

#include <string>

class clearVolume : public qe::Behaviour {
public:
    std::string objPrefix = props::ballPrefix;

    void onTriggerEnter(qe::GameObject& other) override;

protected:
    explicit clearVolume(float destroyTime) : destroyTime(destroyTime) {}

    static void describePrefix(qe::Describer& d);

    float destroyTime; // seconds
};
