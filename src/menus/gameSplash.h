#pragma once
// The splash (scene 0): counts the launch, reports it, wakes the music after two seconds and opens
// the section the player was last in, or the main menu when that section is not in the build or
// does not load.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

class gameSplash : public qe::Behaviour {
public:
    qe::ObjRef bgSound; // the music player's object, inactive in the scene until the splash wakes it

    static void describe(qe::Describer& d);
    void start() override;
    void onSceneLoadFailed() override;

private:
    qe::Routine openMenu();
    void leaveMultiplayer();
};
