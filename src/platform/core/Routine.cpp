/*
 * Drives coroutines by polling: begin runs one up to its first wait, and each tick checks that
 * wait and resumes the coroutine once it is over. A routine that awaits another keeps the child's
 * handle in its promise, so a tick works down to the innermost wait first.
 */
#include "platform/core/Routine.h"

namespace qe {

void Routine::begin(const RoutineClock* clock) {
    if (!handle) return;
    handle.promise().clock = clock;
    handle.resume();
}

bool Routine::tick() {
    return !handle || tickHandle(handle);
}

bool Routine::tickHandle(Handle h) {
    if (h.done()) return true;
    auto& p = h.promise();
    using W = promise_type::Wait;
    switch (p.wait) {
    case W::Time:
        if (p.clock->time < p.deadline - 1e-9) return false; // tolerate frame-sum rounding
        break;
    case W::Frame:
        if (p.clock->frame <= p.frame) return false;
        break;
    case W::Until:
        if (!p.condition()) return false;
        p.condition = nullptr;
        break;
    case W::Child:
        // The parent goes on in the same tick in which its child finishes, so nesting adds no
        // frame of delay.
        if (!tickHandle(p.child)) return false;
        p.child.destroy();
        p.child = {};
        break;
    case W::None:
        break;
    }
    p.wait = W::None;
    h.resume();
    return h.done();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& pp = parent.promise();
    child.promise().clock = pp.clock;
    child.resume();
    if (child.done()) {
        child.destroy();
        child = {};
        return false; // finished in one go: the parent goes on at once
    }
    pp.wait = promise_type::Wait::Child;
    pp.child = child;
    child = {};
    return true;
}

} // namespace qe
