/*
 * Collects closures from any thread under a mutex and runs them in posting order on the thread
 * that calls Drain.
 */
#include "engine/core/MainThreadQueue.h"

namespace kiln {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::Drain(const std::function<void(std::exception_ptr)>& onError) {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch first lets running work call Post without deadlocking on the
        // mutex.
        ready.swap(pending_);
    }
    for (auto& work : ready) {
        try {
            work();
        } catch (...) {
            onError(std::current_exception());
        }
    }
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace kiln
