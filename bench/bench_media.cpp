#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "evidence/Evidence.h"
#include "evidence/MediaStore.h"

namespace {

using wispdeck::Evidence;
using wispdeck::MediaStore;

// The capture's video: 75 frames of 56 x 128 RGB565 pixels, about 1 MB.
constexpr int kWidth = 56;
constexpr int kHeight = 128;
constexpr int kFrames = 75;

std::vector<std::uint8_t> Video() {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kFrames) * kWidth * kHeight *
                                    MediaStore::BytesPerPixel);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 7);
    }
    return bytes;
}

// The media store bound to an engine whose data folder is a fresh one under the system's temporary
// directory (the same disk as the data folder here), removed at the end.
class BoundStore {
public:
    BoundStore()
        : folder_(std::filesystem::temp_directory_path() /
                  ("wispdeck-bench-media-" + std::to_string(::getpid()))) {
        engine_.log().SetConsole(false);
        engine_.settings().dataDir = folder_.string();
        MediaStore::Bind(engine_);
    }
    ~BoundStore() {
        MediaStore::Unbind();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BoundStore(const BoundStore&) = delete;
    BoundStore& operator=(const BoundStore&) = delete;

private:
    std::filesystem::path folder_;
    kiln::Engine engine_;
};

// The whole write: the ".tmp", its flush to the device and the rename over the last one.
void BM_SaveVideoThroughTemporary(benchmark::State& state) {
    BoundStore store;
    const std::vector<std::uint8_t> video = Video();
    const std::string id = kiln::NewGuid();
    for (auto _ : state) {
        if (!MediaStore::SaveVideo(id, video)) {
            state.SkipWithError("the video was not written");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(video.size()));
}
BENCHMARK(BM_SaveVideoThroughTemporary)->Unit(benchmark::kMillisecond);

// One frame as playback reads it: open, seek, read into the reused buffer, close.
void BM_ReadVideoFrameBySeeking(benchmark::State& state) {
    BoundStore store;
    const Evidence video(kWidth, kHeight, {}, Video(), {}, "video", {}, {});
    if (!video.video.empty()) {
        state.SkipWithError("the video has no file");
        return;
    }
    std::vector<std::uint8_t> buffer;
    int frame = 0;
    for (auto _ : state) {
        if (!MediaStore::TryLoadVideoFrame(&video, frame, buffer)) {
            state.SkipWithError("the frame was not read");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
        frame = (frame + 1) % kFrames;
    }
}
BENCHMARK(BM_ReadVideoFrameBySeeking)->Unit(benchmark::kMicrosecond);

}  // namespace
