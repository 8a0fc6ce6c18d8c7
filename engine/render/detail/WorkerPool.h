#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kiln {

// A few threads that share out numbered tasks. The caller works too, as worker 0; Run returns once every
// task is done. Tasks must write disjoint data: which worker runs which task varies between runs.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Workers including the caller.
    int size() const { return static_cast<int>(threads_.size()) + 1; }
    void Run(int count, const std::function<void(int task, int worker)>& task);

private:
    void Loop(int worker);
    void Work(int worker);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int, int)>* task_ = nullptr;
    int count_ = 0;
    int next_ = 0;
    int busy_ = 0;
    unsigned generation_ = 0;
    bool stop_ = false;
};

}  // namespace kiln
