/*
 * Reads a task's outcome from the state it shares with the worker, under that state's mutex; a
 * handle without state answers at once.
 */
#include "engine/io/FileTask.h"

namespace kiln {

bool FileTask::done() const {
    if (!state_) {
        return false;
    }
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

bool FileTask::succeeded() const {
    if (!state_) {
        return false;
    }
    std::lock_guard lock(state_->mutex);
    return state_->done && state_->status.ok();
}

FileStatus FileTask::status() const {
    if (!state_) {
        return FileStatus::Failure("no task");
    }
    std::lock_guard lock(state_->mutex);
    if (!state_->done) {
        return FileStatus::Failure("not finished");
    }
    return state_->status;
}

void FileTask::Wait() const {
    if (!state_) {
        return;
    }
    std::unique_lock lock(state_->mutex);
    // The predicate covers a task that finished before this call, whose notification has already
    // gone, and spurious wakeups.
    state_->finished.wait(lock, [this] { return state_->done; });
}

}  // namespace kiln
