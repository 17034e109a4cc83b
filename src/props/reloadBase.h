#pragma once
// What every reloader does: it makes its props as copies of a template shortly after the scene
// starts, and every time the score has advanced by a step it removes all the props it made and
// makes them anew, so knocked-down props (and any triggers inside them) come back fresh.
//
// A rebuild is a routine: 2 s after the step the old props go, 0.1 s later the new ones start to
// appear. Rebuilds never wait for each other; a step reached during one starts another. Props are
// named `prefix` and a counter that only grows, so no name comes back within a scene.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/loader/Describe.h"

#include <string>
#include <vector>

class reloadBase : public qe::Behaviour {
public:
    static constexpr float removeDelay = 2.0f; // from the step (or the scene start) to the removal
    static constexpr float buildGap = 0.1f;    // before the first new prop, and between props

    qe::TemplateRef reloadObj; // what is copied for each prop
    std::string prefix;

    int realoadScore = 0;
    std::vector<qe::ObjRef> objects; // made and not yet removed, in the order made
    int objCount = 0;                // props made so far in this scene

    void start() override;
    void update() override;
    // Starts a rebuild now; scenes may bind it to an event.
    void reloadObject();
    // Removes every prop of the list at the end of this frame (those a trigger took are skipped).
    virtual void removeAll();

protected:
    static void describeCommon(qe::Describer& d);
    virtual int stepSize() const = 0;
    virtual qe::Routine reloadAddObject() = 0;
    // A copy of the template at the origin with no rotation, named, counted and listed.
    qe::GameObject* newCopy();
};
