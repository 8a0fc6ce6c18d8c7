/*
 * Runs numbered tasks on the calling thread and a fixed set of threads, which draw indexes from
 * one counter under a mutex. Run publishes the task and raises the generation to wake the threads,
 * then works alongside them and waits for them to finish.
 */
#include "engine/render/detail/WorkerPool.h"

#include <algorithm>

namespace kiln {

WorkerPool::WorkerPool(int threads) {
    const int extra = std::clamp(threads, 1, 64) - 1;
    for (int i = 0; i < extra; ++i) {
        threads_.emplace_back([this, i] { Loop(i + 1); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerPool::Work(int worker) {
    for (;;) {
        int index = 0;
        {
            std::lock_guard lock(mutex_);
            if (next_ >= count_) {
                return;
            }
            index = next_++;
        }
        (*task_)(index, worker);
    }
}

void WorkerPool::Loop(int worker) {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing generations lets a thread that was still busy at the notification notice
            // the new batch anyway.
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) {
                return;
            }
            seen = generation_;
            ++busy_;
        }
        Work(worker);
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        done_.notify_all();
    }
}

void WorkerPool::Run(int count, const std::function<void(int task, int worker)>& task) {
    if (count <= 0) {
        return;
    }
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) {
            task(i, 0);
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        ++generation_;
    }
    wake_.notify_all();
    Work(0);
    std::unique_lock lock(mutex_);
    // An exhausted counter only means every index was handed out; busy_ at zero means the threads
    // have finished theirs, so the caller's task may go away.
    done_.wait(lock, [&] { return next_ >= count_ && busy_ == 0; });
    task_ = nullptr;
    count_ = 0;
}

}  // namespace kiln
