#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Service.h"

namespace kiln {

class Engine;
class FileLayer;

enum class GalleryPermission { Granted, Denied, ShouldAsk };

std::string_view GalleryPermissionName(GalleryPermission permission);
// "granted", "denied" or "should-ask"; none for any other text.
std::optional<GalleryPermission> ParseGalleryPermission(std::string_view text);

// An image to save: 8-bit RGBA, rows stored bottom first as kiln's textures store them.
struct GalleryImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The phone's photo gallery: albums are folders under the gallery folder (in the data folder). Saving
// runs in the background and reports exactly once, on the main thread at the start of a later frame,
// with success and the saved path. Album and file names with a path separator or "..", or any
// character a file name may not hold, are refused; an existing file is never overwritten (the new one
// gets "_1", "_2", ... before its extension).
class Gallery : public Service {
public:
    static constexpr int kMaxSide = 16384;
    static constexpr int kJpegQuality = 90;

    using PermissionAnswer = std::function<void(GalleryPermission answer)>;
    using SaveDone = std::function<void(bool success, const std::string& savedPath)>;

    Gallery(Engine& engine, std::filesystem::path galleryFolder);
    ServiceOrder order() const override { return ServiceOrder::Device; }
    ~Gallery() override;

    const std::filesystem::path& folder() const { return folder_; }
    // The file layer of every save from now on; tests put in one that fails a step. Null: the system's.
    void SetFileLayer(std::shared_ptr<FileLayer> layer);

    // The answer comes at the next frame's start: a script's last answer, else the platform setting
    // PlatformSettings::galleryPermission.
    void RequestPermission(PermissionAnswer answer);
    void SetScriptAnswer(std::optional<GalleryPermission> answer) { scriptAnswer_ = answer; }

    // Stores `image` in `album` under `nameTemplate`, whose "{0}" becomes the device's local date and
    // time (yyyyMMdd_HHmmss). The extension picks the format: ".png", or ".jpg"/".jpeg" for JPEG.
    void SaveImage(GalleryImage image, std::string_view album, std::string_view nameTemplate, SaveDone done);
    // Empty when `name` may be an album or file name, else why not.
    static std::string CheckName(std::string_view name);
    int pendingSaves() const { return static_cast<int>(workers_.size()); }

    void BeginFrame() override;
    // Waits for every save in progress.
    void Shutdown() override;

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    GalleryPermission Answer() const;
    void Report(SaveDone done, bool success, std::string path, std::string problem);
    void JoinAll();

    Engine& engine_;
    std::filesystem::path folder_;
    std::optional<GalleryPermission> scriptAnswer_;
    std::vector<PermissionAnswer> pendingAnswers_;
    std::vector<Worker> workers_;
    std::shared_ptr<FileLayer> layer_;  // shared with the saves in progress
};

}  // namespace kiln
