#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Service.h"
#include "engine/io/FileStatus.h"
#include "engine/io/FileTask.h"

namespace kiln {

// Background file work on one worker thread, in the order it was asked for, so two saves of the same
// file land in that order. The Engine calls Shutdown after OnApplicationQuit, which waits for every
// pending task: a save asked for just before quitting still reaches the disk.
class FileTasks : public Service {
public:
    using Work = std::function<FileStatus()>;

    FileTasks() = default;
    ServiceOrder order() const override { return ServiceOrder::Files; }
    ~FileTasks() override;

    // Atomic whole-file writes (see AtomicFile); the data is copied into the task.
    FileTask WriteText(std::filesystem::path path, std::string text);
    FileTask WriteBytes(std::filesystem::path path, std::vector<std::uint8_t> bytes);
    // Any other file work. An exception thrown by `work` becomes the task's failure.
    FileTask Run(Work work);

    // Tasks asked for and not yet done.
    std::size_t pending() const;

    // Waits for every pending task, then stops the worker for good: tasks asked for later run at once on
    // the asking thread and are done when the call returns.
    void Shutdown() override;

private:
    struct Job {
        Work work;
        std::shared_ptr<FileTaskState> state;
    };

    static void RunJob(Job& job);
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::size_t pending_ = 0;
    bool stopping_ = false;
    bool stopped_ = false;
    std::thread worker_;
    std::mutex shutdownMutex_;
};

}  // namespace kiln
