#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/io/FileStatus.h"

namespace kiln {

// What a file task shares between its handle and the worker. The worker holds its own reference, so
// dropping every handle never cancels the task nor blocks.
struct FileTaskState {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    FileStatus status;
};

// A handle to a background file operation, polled by its owner once a frame.
class FileTask {
public:
    FileTask() = default;
    explicit FileTask(std::shared_ptr<FileTaskState> state) : state_(std::move(state)) {}

    // False for a default-made handle, which names no task.
    bool valid() const { return state_ != nullptr; }
    bool done() const;
    // Done and without failure.
    bool succeeded() const;
    // The outcome once done; a failure "not finished" before.
    FileStatus status() const;
    // Blocks until done. For shutdown paths and tests; the frame loop polls instead.
    void Wait() const;

private:
    std::shared_ptr<FileTaskState> state_;
};

}  // namespace kiln
