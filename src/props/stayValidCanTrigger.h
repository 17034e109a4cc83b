#pragma once
// A can (or small basket) that scores what rests in it and goes 1 s after it holds more than
// maxScored points: at once after the first point in a competition, after the tenth in a game
// without a competition target, so a reloader can bring a fresh one. Unlike stay2ValidTrigger, a
// point taken back also lowers the count.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Describe.h"
#include "props/nameList.h"
#include "scene/Sound.h"

#include <string>

class stayValidCanTrigger : public qe::Behaviour {
public:
    static constexpr float removeDelay = 2.0f;
    static constexpr float basketRemoveDelay = 1.0f;
    static constexpr int competitionLimit = 0;
    static constexpr int practiceLimit = 9;

    qe::ObjRef basket;
    Sound soundValid = Sound::none; // scenes may set it; a point always plays the valid sound
    Sound soundInValid = Sound::none;
    bool needDestroy = true;

    static void describe(qe::Describer& d);
    void start() override;
    void onTriggerStay(qe::GameObject& other) override;
    void onTriggerExit(qe::GameObject& other) override;

    void addScore(const std::string& name);
    void removeScore(const std::string& name);
    void callSoundValid();
    void callSoundInValid();

private:
    props::nameList myList;
    int scored = 0;
    int maxScored = competitionLimit;
};
