#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace kiln {

class RoutineScheduler;

// What a routine can wait for. Each is tested at the routine stage of a frame.
struct NextFrame {};  // the next frame's routine stage, never the current one
struct WaitSeconds {  // scaled time
    float seconds = 0;
};
struct WaitSecondsRealtime {
    double seconds = 0;
};
struct WaitUntil {
    std::function<bool()> predicate;
};

// Names a running routine for StopRoutine; 0 names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// A routine is a C++20 coroutine returning Routine. It starts suspended; StartRoutine runs it at once up
// to its first co_await. A routine can co_await another Routine, which then runs at once and the caller
// goes on when it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        enum class Kind { None, Frame, Scaled, Realtime, Until } kind = Kind::None;
        std::int64_t frame = 0;
        double until = 0;
        std::function<bool()> predicate;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct WaitAwaiter {
        promise_type& promise;
        Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) { promise.wait = std::move(wait); }
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter;

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::coroutine_handle<> continuation;
        promise_type* child = nullptr;
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitSeconds seconds);
        WaitAwaiter await_transform(WaitSecondsRealtime seconds);
        WaitAwaiter await_transform(WaitUntil until);
        ChildAwaiter await_transform(Routine&& routine);
    };

    // Owns the awaited routine's frame: destroying the caller's frame destroys the callee's with it.
    struct ChildAwaiter {
        Handle child;
        explicit ChildAwaiter(Handle owned) : child(owned) {}
        ChildAwaiter(ChildAwaiter&& other) noexcept : child(std::exchange(other.child, {})) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(ChildAwaiter&&) = delete;
        ~ChildAwaiter() {
            if (child) {
                child.destroy();
            }
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

}  // namespace kiln
