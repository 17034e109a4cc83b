#pragma once
// Routines are C++20 coroutines owned by the behaviour that started them. They wait against the
// runtime's game clock (scaled time), resume in step 4 of a frame, and end with their owner.
//
//   qe::Routine blink() { for (;;) { co_await qe::wait(0.5f); toggle(); } }
//   startRoutine(blink());
//
// A wait of zero or less seconds is done at once; the deadline is fixed when the wait starts.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qe {

class Runtime;

// What the scheduler reads: the game time and frame of the runtime that owns a routine.
struct RoutineClock {
    double time = 0;
    std::uint64_t frame = 0;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Time, Frame, Until, Child };
        Wait wait = Wait::None;
        double deadline = 0;
        std::uint64_t frame = 0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;
        const RoutineClock* clock = nullptr;

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle); }
    bool done() const { return !handle || handle.done(); }
    void reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle release() { return std::exchange(handle, {}); }

    // Runs the routine until its first wait, against the given clock.
    void begin(const RoutineClock* clock);
    // Resumes the routine if what it waits for has come; returns true once it has finished.
    bool tick();

    // Awaiting a routine runs it as a child: the parent continues when the child has finished.
    struct ChildAwaiter {
        Handle child;
        explicit ChildAwaiter(Handle h) : child(h) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle handle;
    static bool tickHandle(Handle h);
    friend struct ChildAwaiter;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0.0f; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::promise_type::Wait::Time;
        p.deadline = p.clock->time + seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::promise_type::Wait::Frame;
        p.frame = p.clock->frame;
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = Routine::promise_type::Wait::Until;
        p.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
    return {seconds};
}
inline WaitNextFrame nextFrame() {
    return {};
}
inline WaitUntil until(std::function<bool()> condition) {
    return {std::move(condition)};
}

} // namespace qe
