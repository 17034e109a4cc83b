#pragma once
// Base class of every gameplay class attached to a scene object. The runtime calls, in frame order:
// awake (when the object is first active), start (once, before the first update and fixed update),
// fixedUpdate (every 0.02 game seconds), trigger and contact callbacks (after each physics step),
// update (every frame); routines and timers resume after the updates.
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qe {

class GameObject;
class Runtime;
class RigidBody;
struct ClassInfo;

struct Collision {
    GameObject* other = nullptr;
    RigidBody* otherBody = nullptr;
    Vec3 relativeVelocity; // this object's velocity minus the other's, from before the solver ran
};

using RoutineId = std::uint64_t;
using TimerId = std::uint64_t;

class Behaviour {
public:
    virtual ~Behaviour();

    GameObject* gameObject = nullptr;
    bool enabled = true;
    const ClassInfo* classInfo = nullptr;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerStay(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*contact*/) {}
    virtual void onFocusChanged(bool /*focused*/) {}
    // The back button (Escape on the desktop). Return true when this behaviour used it (closed a
    // panel, paused a game); the runtime then offers it to nobody else.
    virtual bool onBack() { return false; }
    // A scene load asked for with loadScene / loadSceneFile could not be done; the current scene
    // stays. A screen that covered itself for the load uncovers itself again here.
    virtual void onSceneLoadFailed() {}
    virtual void onDestroy() {}

    Runtime& runtime() const;

    // Runs the routine at once until its first wait; it is resumed by the runtime and ends with this
    // behaviour.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool routineRunning(RoutineId id) const;

    // Calls fn after `first` game seconds, then every `every` seconds (once when every <= 0).
    TimerId repeat(float first, float every, std::function<void()> fn);
    TimerId invoke(float delay, std::function<void()> fn) { return repeat(delay, 0, std::move(fn)); }
    void cancelTimer(TimerId id);
    void cancelAllTimers();

    // Internal: driven by the runtime.
    bool started = false;
    bool awakeDone = false;
    bool removalScheduled = false;
    struct RoutineSlot {
        RoutineId id;
        Routine routine;
        bool stopped = false;
    };
    struct TimerSlot {
        TimerId id;
        double next;
        double every;
        std::function<void()> fn;
        bool stopped = false;
    };
    std::vector<RoutineSlot> routines;
    std::vector<TimerSlot> timers;
    void tickRoutines();
    void tickTimers(double now);
};

} // namespace qe
