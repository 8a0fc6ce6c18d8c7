#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RasterTarget.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/VertexStage.h"
#include "engine/render/detail/WorkerPool.h"

namespace kiln {

// Fills a list of prepared draws into a target, split into bands of rows that the workers fill side by side:
// each band takes every draw in order, so every pixel sees the same draws in the same order as with one
// thread, and the picture is the same whatever the number of threads.
class RasterQueue {
public:
    explicit RasterQueue(int threads = 1);
    ~RasterQueue();

    int threads() const { return pool_ ? pool_->size() : 1; }
    void SetThreads(int threads);

    // Projects the draws for the target's viewport, then fills them.
    void Run(std::span<PreparedDraw> draws, const RasterTarget& target);
    // Runs task(index) for each index on the workers (for work that writes one slot an index); with less
    // than about `work` units of work in all (vertices, say) it stays on this thread.
    void ForEach(int count, std::size_t work, const std::function<void(int index)>& task);

    const Rasterizer::Stats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    struct Entry {
        std::uint32_t draw;
        std::uint32_t triangle;
    };

    std::unique_ptr<WorkerPool> pool_;
    std::vector<std::vector<Entry>> bins_;
    std::vector<int> bandOfRow_;
    std::vector<Rasterizer> rasterizers_;
    Rasterizer::Stats stats_;
};

}  // namespace kiln
