#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/TextureFormat.h"
#include "evidence/MediaFile.h"

namespace kiln {
class Engine;
class FileLayer;
class Sprite;
class Texture2D;
}  // namespace kiln

namespace wispdeck {

struct Evidence;

// The media of every evidence record, one file per record in the data folder's "Media" folder, named by
// the record's id: ".photo" raw RGB565 words (little-endian, rows bottom first, no header), ".video" the
// frames back to back, ".sound" little-endian float32 samples. Static, as the game expects: the component
// that owns it (the save manager) binds the engine's data folder and log when it wakes. Main thread only.
//
// A path is "none" (std::nullopt) where the id cannot name a file; every operation takes that as a
// refusal, never as a path.
class MediaStore {
public:
    static constexpr int BytesPerPixel = 2;
    static constexpr std::string_view PhotoExt = ".photo";
    static constexpr std::string_view VideoExt = ".video";
    static constexpr std::string_view SoundExt = ".sound";
    static constexpr std::string_view TempExt = MediaFile::kTempExt;
    static constexpr std::string_view FolderName = "Media";
    // Frame sizes come from the save, so they are checked before anything is allocated for them.
    static constexpr int kMaxFrameSide = 4096;
    // No media file is longer than the largest photo; a longer one is refused before it is read.
    static constexpr std::uint64_t kMaxWholeRead =
        std::uint64_t{kMaxFrameSide} * std::uint64_t{kMaxFrameSide} * BytesPerPixel;
    static constexpr int kPlaceholderSize = 128;

    // --- binding ---------------------------------------------------------------------------------------
    // Takes the data folder from the engine's settings (on first use) and logs to the engine's log.
    static void Bind(kiln::Engine& engine);
    static void Unbind();
    static bool boundTo(const kiln::Engine& engine);
    // The file layer of every write and delete; tests put in one that fails a step. Null: the system's.
    static void SetFileLayer(std::shared_ptr<kiln::FileLayer> layer);
    // Unbound, with the cached folder, the file layer and the placeholder forgotten.
    static void ResetForTests();

    // --- paths -----------------------------------------------------------------------------------------
    // The media folder; empty while unbound.
    static const std::string& Folder();
    // Only an id in the 8-4-4-4-12 GUID form names a file, so no save can steer a path; any other id is
    // refused with a log line.
    static std::optional<std::string> PathFor(std::string_view id, std::string_view ext);
    static bool FileExists(const std::optional<std::string>& path);
    // Whether the media folder holds any ".photo", ".video" or ".sound" file.
    static bool HoldsMedia();

    // --- writing ---------------------------------------------------------------------------------------
    static bool SavePhoto(std::string_view id, std::span<const std::uint8_t> data);
    static bool SaveVideo(std::string_view id, std::span<const std::uint8_t> data);
    static bool SaveSound(std::string_view id, std::span<const float> samples);
    // Through path + ".tmp" and a rename over the target; false (and logged) when nothing was written.
    static bool WriteBytes(const std::optional<std::string>& path, std::span<const std::uint8_t> data);

    // --- reading ---------------------------------------------------------------------------------------
    // None for no path, a missing file or a failed read (logged).
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::optional<std::string>& path);
    // Whether the record's medium (by its type) is in the record or in its file.
    static bool HasMedia(const Evidence* evidence);
    // The record's own photo when it holds one, else the ".photo" file, else none.
    static std::optional<std::vector<std::uint8_t>> LoadPhotoBytes(const Evidence* evidence);
    // Reads one frame by seeking, into `buffer`, which is reused while its size fits.
    static bool TryLoadVideoFrame(const Evidence* evidence, int frame, std::vector<std::uint8_t>& buffer);
    // The record's own samples when it holds some, else the ".sound" file (1 to 3 trailing bytes ignored).
    static std::optional<std::vector<float>> LoadSound(const Evidence* evidence);
    // width x height x 2 in 64 bits; none outside 1 to kMaxFrameSide on either side.
    static std::optional<std::size_t> FrameBytes(int width, int height);
    // Scales the unit square to the media's aspect.
    static glm::vec2 FitScale(const Evidence* evidence, bool isPlaceholder);

    // --- textures --------------------------------------------------------------------------------------
    // An RGB565 texture of the photo, no longer readable; the caller destroys it. Null when there is no
    // photo or its bytes do not fit its frame size: the caller shows the placeholder.
    static kiln::Ref<kiln::Texture2D> LoadPhotoTexture(const Evidence* evidence);
    // A texture of exactly these bytes, or null; the caller destroys it.
    static kiln::Ref<kiln::Texture2D> BuildTexture(int width, int height, kiln::TextureFormat format,
                                                   std::span<const std::uint8_t> bytes,
                                                   bool makeNoLongerReadable);
    // Made once for the run on first request and never destroyed.
    static kiln::Ref<kiln::Texture2D> PlaceholderTexture();
    static kiln::Ref<kiln::Sprite> PlaceholderSprite();
    // The placeholder's colour at a row and column (0 to 127): border and cross over a dark checker.
    static kiln::Color PlaceholderPixel(int row, int column);

    // --- deleting --------------------------------------------------------------------------------------
    // The record's photo, video and sound files.
    static void Delete(std::string_view id);
    static void DeleteFile(const std::optional<std::string>& path);
    // Deletes every ".tmp" file, and every ".photo", ".video" and ".sound" file whose name without the
    // extension is not kept; other files stay. Returns how many went.
    static int DeleteOrphans(const std::set<std::string>& keepIds);

private:
    static void EnsurePlaceholder();
};

}  // namespace wispdeck
