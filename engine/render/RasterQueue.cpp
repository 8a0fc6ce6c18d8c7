/*
 * Projects a list of prepared draws and fills their triangles, on one thread or in horizontal
 * bands shared among workers. For bands, triangles are first sorted into bins by the rows they
 * reach, and each band is then filled with a scissor of its own rows. Bins are built in draw
 * order, so blending order within a band matches the single-threaded path. Each worker uses its
 * own Rasterizer, whose counts are added to stats_ at the end.
 */
#include "engine/render/RasterQueue.h"

#include <algorithm>

namespace kiln {
namespace {

// Rows a band holds at least: fewer and the triangles crossing several bands cost more than they save.
constexpr int kMinBandRows = 16;
// Targets smaller than this fill on one thread: sharing out costs more than it gains.
constexpr int kMinThreadedPixels = 64 * 1024;
// Vertices below which projecting and preparing stay on one thread.
constexpr std::size_t kMinThreadedWork = 4000;

}  // namespace

RasterQueue::RasterQueue(int threads) {
    SetThreads(threads);
}
RasterQueue::~RasterQueue() = default;

void RasterQueue::SetThreads(int threads) {
    threads = std::clamp(threads, 1, 64);
    // The emptiness test lets the constructor's call through even if the count already matches.
    if (threads == this->threads() && !rasterizers_.empty()) {
        return;
    }
    pool_ = threads > 1 ? std::make_unique<WorkerPool>(threads) : nullptr;
    rasterizers_.resize(static_cast<std::size_t>(threads));
}

// `work` is the total size of the job, not the number of tasks. Tasks may run at the same time and
// in any order, so one must not depend on another.
void RasterQueue::ForEach(int count, std::size_t work, const std::function<void(int index)>& task) {
    if (!pool_ || work < kMinThreadedWork) {
        for (int i = 0; i < count; ++i) {
            task(i);
        }
        return;
    }
    pool_->Run(count, [&](int index, int) { task(index); });
}

void RasterQueue::Run(std::span<PreparedDraw> draws, const RasterTarget& target) {
    // An empty scissor means no scissor: the whole viewport is drawn.
    const RectInt area = target.scissor.empty() ? target.viewport : target.scissor.Intersect(target.viewport);
    if (draws.empty() || area.empty()) {
        return;
    }
    std::size_t vertices = 0;
    for (const PreparedDraw& draw : draws) {
        stats_.triangles += draw.triangles.size() / 3;
        vertices += draw.clip.size();
    }
    ForEach(static_cast<int>(draws.size()), vertices,
            [&](int i) { Rasterizer::Project(draws[static_cast<std::size_t>(i)], target.viewport); });
    // Without this, the sums at the end would count earlier runs again.
    for (Rasterizer& rasterizer : rasterizers_) {
        rasterizer.ResetStats();
    }
    const int workers = threads();
    // An area of 256 x 256 just reaches the threshold; 256 x 255 stays on one thread.
    const bool share = workers > 1 && area.width * area.height >= kMinThreadedPixels;
    if (!share) {
        RasterTarget part = target;
        part.scissor = area;
        for (const PreparedDraw& draw : draws) {
            rasterizers_.front().Fill(draw, part);
        }
    } else {
        // A few bands a worker, so that one busy band does not hold the others up; each band gets the
        // triangles that reach its rows, in draw order.
        const int bands = std::clamp(area.height / kMinBandRows, 1, workers * 4);
        bandOfRow_.resize(static_cast<std::size_t>(area.height));
        for (int b = 0; b < bands; ++b) {
            // Integer division leaves no gap or overlap but makes bands uneven: 100 rows in 6
            // bands start at 0, 16, 33, 50, 66 and 83. Hence the lookup table, and the same
            // formula must be used when the bands are filled.
            const int y0 = area.height * b / bands;
            const int y1 = area.height * (b + 1) / bands;
            std::fill(bandOfRow_.begin() + y0, bandOfRow_.begin() + y1, b);
        }
        bins_.resize(static_cast<std::size_t>(bands));
        // Clearing keeps the bins' storage for later runs.
        for (auto& bin : bins_) {
            bin.clear();
        }
        for (std::size_t d = 0; d < draws.size(); ++d) {
            const PreparedDraw& draw = draws[d];
            if (!draw.ready) {
                continue;
            }
            for (std::size_t t = 0; t < draw.triangles.size() / 3; ++t) {
                int first = 0;
                int last = 0;
                if (Rasterizer::TriangleRows(draw, t, first, last) == 0) {
                    continue;
                }
                // Both rows are inclusive, and clamping them keeps the table lookups inside the
                // area.
                first = std::max(first, area.y);
                last = std::min(last, area.yMax() - 1);
                if (first > last) {
                    continue;
                }
                const int b0 = bandOfRow_[static_cast<std::size_t>(first - area.y)];
                const int b1 = bandOfRow_[static_cast<std::size_t>(last - area.y)];
                // A triangle goes into every band it crosses: in the 100-row case, rows 30 to 40
                // of the area put it in bands 1 and 2, and each band's scissor limits it to its
                // share.
                for (int b = b0; b <= b1; ++b) {
                    bins_[static_cast<std::size_t>(b)].push_back(
                        {static_cast<std::uint32_t>(d), static_cast<std::uint32_t>(t)});
                }
            }
        }
        pool_->Run(bands, [&](int band, int worker) {
            RasterTarget part = target;
            const int y0 = area.y + area.height * band / bands;
            const int y1 = area.y + area.height * (band + 1) / bands;
            part.scissor = RectInt{area.x, y0, area.width, y1 - y0};
            // Chosen by worker, not by band, as there are usually more bands than rasterizers.
            Rasterizer& rasterizer = rasterizers_[static_cast<std::size_t>(worker)];
            for (const Entry& entry : bins_[static_cast<std::size_t>(band)]) {
                rasterizer.FillTriangle(draws[entry.draw], entry.triangle, part);
            }
        });
    }
    for (const Rasterizer& rasterizer : rasterizers_) {
        stats_.drawn += rasterizer.stats().drawn;
        stats_.pixels += rasterizer.stats().pixels;
    }
}

}  // namespace kiln
