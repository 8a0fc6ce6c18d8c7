/*
 * Runs file work on a single thread that the first request starts. Run queues a job and returns a
 * handle to its shared state; WorkerLoop takes jobs from the front, and RunJob publishes each
 * outcome. The mutex guards the queue, the count and the stop flags, and is released while a job
 * runs. Once stopped_ is set, Run does the work on its caller instead.
 */
#include "engine/io/FileTasks.h"

#include <exception>
#include <system_error>

#include "engine/io/AtomicFile.h"

namespace kiln {

FileTasks::~FileTasks() {
    Shutdown();
}

FileTask FileTasks::WriteText(std::filesystem::path path, std::string text) {
    return Run([path = std::move(path), text = std::move(text)] { return AtomicFile::Write(path, text); });
}

FileTask FileTasks::WriteBytes(std::filesystem::path path, std::vector<std::uint8_t> bytes) {
    return Run([path = std::move(path), bytes = std::move(bytes)] { return AtomicFile::Write(path, bytes); });
}

FileTask FileTasks::Run(Work work) {
    Job job{std::move(work), std::make_shared<FileTaskState>()};
    FileTask handle(job.state);
    std::unique_lock lock(mutex_);
    if (!stopped_ && !worker_.joinable()) {
        try {
            worker_ = std::thread([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
            // No thread to be had: the work is done below rather than lost.
            stopped_ = true;
        }
    }
    if (stopped_) {
        // Released first, so a slow write holds up no other caller and work that itself calls Run
        // cannot deadlock.
        lock.unlock();
        RunJob(job);
        return handle;
    }
    queue_.push_back(std::move(job));
    ++pending_;
    lock.unlock();
    wake_.notify_one();
    return handle;
}

std::size_t FileTasks::pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void FileTasks::Shutdown() {
    // Only one caller may join the worker.
    std::lock_guard shutdownLock(shutdownMutex_);
    {
        std::lock_guard lock(mutex_);
        // No thread was started, or an earlier call has joined it, so there is nothing to wait
        // for.
        if (!worker_.joinable()) {
            stopped_ = true;
            return;
        }
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void FileTasks::RunJob(Job& job) {
    FileStatus status;
    try {
        status = job.work ? job.work() : FileStatus::Failure("empty file task");
    } catch (const std::exception& e) {
        status = FileStatus::Failure(std::string("file task failed: ") + e.what());
    } catch (...) {
        status = FileStatus::Failure("file task failed with an unknown exception");
    }
    {
        std::lock_guard lock(job.state->mutex);
        job.state->status = std::move(status);
        // Set under the same lock as the status, so whoever sees done also sees the outcome.
        job.state->done = true;
    }
    job.state->finished.notify_all();
}

void FileTasks::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping drains the queue first: Shutdown promises every pending task is done. From the moment
        // the worker leaves, under the lock, new work runs on its caller.
        if (queue_.empty()) {
            stopped_ = true;
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        RunJob(job);
        // Frees the captured data while the lock is still released; the end of the loop body would
        // do it with the lock held.
        job = Job{};
        lock.lock();
        // Lowered only after the work, so pending() includes the running job: one running and two
        // queued give 3.
        --pending_;
    }
}

}  // namespace kiln
