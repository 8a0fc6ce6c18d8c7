/*
 * Implements the suspension points of routines. Awaiting a wait type records a condition in the
 * promise, while awaiting another Routine links the two promises and switches to the child. The
 * child's end resumes its parent, which unlinks it and receives any exception it left.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace kiln {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    // A child hands control straight back to the routine that awaited it; a root stops here so that
    // the scheduler can read its result and free it.
    if (std::coroutine_handle<> parent = self.promise().continuation) {
        return parent;
    }
    // Resumes nothing, so control returns to whoever resumed the chain while the finished frame
    // stays allocated.
    return std::noop_coroutine();
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    Wait next;
    next.kind = Wait::Kind::Frame;
    next.frame = scheduler != nullptr ? scheduler->frame() : 0;
    return WaitAwaiter{*this, std::move(next)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds seconds) {
    Wait next;
    next.kind = Wait::Kind::Scaled;
    // The deadline is absolute and fixed here: 0.5 seconds awaited at time 10 gives 10.5.
    next.until = (scheduler != nullptr ? scheduler->scaledTime() : 0) + seconds.seconds;
    return WaitAwaiter{*this, std::move(next)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSecondsRealtime seconds) {
    Wait next;
    next.kind = Wait::Kind::Realtime;
    next.until = (scheduler != nullptr ? scheduler->realTime() : 0) + seconds.seconds;
    return WaitAwaiter{*this, std::move(next)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil until) {
    Wait next;
    next.kind = Wait::Kind::Until;
    next.predicate = std::move(until.predicate);
    return WaitAwaiter{*this, std::move(next)};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& routine) {
    // Releasing leaves the Routine empty, so the frame has one owner, the awaiter.
    return ChildAwaiter(routine.release());
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& inner = child.promise();
    // The child is still suspended at its start, so it has the scheduler before its first wait
    // reads a clock.
    inner.scheduler = parent.promise().scheduler;
    inner.continuation = parent;
    parent.promise().child = &inner;
    // Returning the handle transfers control directly instead of nesting a resume call, so long
    // chains do not deepen the stack.
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    if (!child) {
        return;
    }
    promise_type& inner = child.promise();
    if (inner.continuation) {
        // Back in the parent: the parent is the leaf again.
        std::coroutine_handle<promise_type>::from_address(inner.continuation.address()).promise().child =
            nullptr;
    }
    if (inner.error) {
        // Thrown after unlinking, so a parent that catches it can go on to wait as the leaf.
        std::rethrow_exception(inner.error);
    }
}

}  // namespace kiln
