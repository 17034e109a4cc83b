/*
 * Keeps the routines and timers of one behaviour and resumes them when ticked. Stopping or
 * cancelling only marks a slot; the tick methods erase marked slots after their loops, so indices
 * stay valid while callbacks start or stop others. Ids for both come from the same runtime
 * counter.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <algorithm>

namespace qe {

Behaviour::~Behaviour() = default;

Runtime& Behaviour::runtime() const {
    return *gameObject->runtime;
}

RoutineId Behaviour::startRoutine(Routine routine) {
    if (!routine.valid()) return 0;
    RoutineId id = runtime().nextHandleId();
    routine.begin(&runtime().clock);
    // A routine that finishes before its first wait is never stored; its id is still returned, and
    // routineRunning answers false for it.
    if (routine.done()) return id;
    routines.push_back({id, std::move(routine), false});
    return id;
}

void Behaviour::stopRoutine(RoutineId id) {
    for (auto& r : routines)
        if (r.id == id) r.stopped = true;
}

void Behaviour::stopAllRoutines() {
    for (auto& r : routines)
        r.stopped = true;
}

bool Behaviour::routineRunning(RoutineId id) const {
    for (auto& r : routines)
        if (r.id == id) return !r.stopped && !r.routine.done();
    return false;
}

TimerId Behaviour::repeat(float first, float every, std::function<void()> fn) {
    TimerId id = runtime().nextHandleId();
    timers.push_back({id, runtime().time + std::max(0.0f, first), every, std::move(fn), false});
    return id;
}

void Behaviour::cancelTimer(TimerId id) {
    for (auto& t : timers)
        if (t.id == id) t.stopped = true;
}

void Behaviour::cancelAllTimers() {
    for (auto& t : timers)
        t.stopped = true;
}

void Behaviour::tickRoutines() {
    // Index loop: a routine may start another one, which appends to the list.
    for (size_t i = 0; i < routines.size(); ++i) {
        if (routines[i].stopped) continue;
        // Move the routine out while it runs, so an append cannot move it under our feet.
        Routine r = std::move(routines[i].routine);
        bool finished = r.tick();
        routines[i].routine = std::move(r);
        if (finished) routines[i].stopped = true;
    }
    std::erase_if(routines, [](const RoutineSlot& s) { return s.stopped; });
}

void Behaviour::tickTimers(double now) {
    for (size_t i = 0; i < timers.size(); ++i) {
        while (!timers[i].stopped && now >= timers[i].next - 1e-9) {
            if (timers[i].every > 0) {
                // The next time advances from the due time, not from now, so a late tick catches
                // up without drift: with next 1.0, every 0.5 and now 2.2, fn runs for 1.0, 1.5 and
                // 2.0, and next becomes 2.5. Advancing before the call also lets fn cancel its own
                // timer and end the loop.
                timers[i].next += timers[i].every;
            } else {
                timers[i].stopped = true;
            }
            auto fn = timers[i].fn; // the list may grow while it runs
            fn();
        }
    }
    std::erase_if(timers, [](const TimerSlot& s) { return s.stopped; });
}

} // namespace qe
