// The texture side of the media store: photo textures and the shared placeholder image.
#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "evidence/Evidence.h"
#include "evidence/MediaStore.h"
#include "evidence/MediaStoreBinding.h"

namespace wispdeck {

using media_store::Bound;
using media_store::Warn;

namespace {

// The frame and the cross use this shade, brighter than both checker shades so that they stand
// out.
constexpr kiln::Color kPlaceholderLine{0.45f, 0.45f, 0.5f, 1};
constexpr kiln::Color kPlaceholderLight{0.15f, 0.15f, 0.18f, 1};
constexpr kiln::Color kPlaceholderDark{0.1f, 0.1f, 0.12f, 1};

}  // namespace

// Each refusal returns null: a side below 1 silently, the others with a warning. LoadPhotoTexture
// sends both of its sources through here, so these checks hold for photos in memory and on disk
// alike.
kiln::Ref<kiln::Texture2D> MediaStore::BuildTexture(int width, int height, kiln::TextureFormat format,
                                                    std::span<const std::uint8_t> bytes,
                                                    bool makeNoLongerReadable) {
    if (width < 1 || height < 1) {
        return nullptr;
    }
    // Capping both sides first also bounds the byte product computed below.
    if (width > kMaxFrameSide || height > kMaxFrameSide) {
        Warn(fmt::format("MediaStore: no texture of {} x {}: a side is above {}", width, height,
                         kMaxFrameSide));
        return nullptr;
    }
    // Compared before the texture is made, so a record that lies about its size allocates nothing.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                 static_cast<std::size_t>(kiln::BytesPerPixel(format));
    // The match must be exact: a 4 x 2 RGB565 picture needs 4 * 2 * 2 = 16 bytes, so 15 or 17 are
    // refused.
    if (bytes.size() != expected) {
        Warn(fmt::format("MediaStore: {} bytes make no {} x {} {} texture, which holds {}", bytes.size(),
                         width, height, kiln::TextureFormatName(format), expected));
        return nullptr;
    }
    kiln::Engine* engine = Bound().engine;
    if (engine == nullptr) {
        Warn("MediaStore: no engine is bound, so no texture can be made");
        return nullptr;
    }
    kiln::Ref<kiln::Texture2D> texture = engine->CreateAsset<kiln::Texture2D>(*engine, width, height, format);
    // The pixels go in before Apply, which may end the texture's readability.
    texture->LoadRawTextureData(bytes);
    texture->Apply(makeNoLongerReadable);
    return texture;
}

// Pixels held in the record win over the file on disk. A record without a frame size gives null
// without a warning.
kiln::Ref<kiln::Texture2D> MediaStore::LoadPhotoTexture(const Evidence* evidence) {
    if (evidence == nullptr || evidence->frameWidth < 1 || evidence->frameHeight < 1) {
        return nullptr;
    }
    // The size serves twice: no value rejects the frame, and a value becomes the read limit for
    // the file.
    const std::optional<std::size_t> size = FrameBytes(evidence->frameWidth, evidence->frameHeight);
    if (!size) {
        Warn(fmt::format("MediaStore: the frame size {} x {} of a photo is out of range",
                         evidence->frameWidth, evidence->frameHeight));
        return nullptr;
    }
    // A photo in memory with the wrong length ends in null; the file is not tried instead.
    if (!evidence->photo.empty()) {
        return BuildTexture(evidence->frameWidth, evidence->frameHeight, kiln::TextureFormat::RGB565,
                            evidence->photo, true);
    }
    const std::optional<std::string> path = PathFor(evidence->id, PhotoExt);
    if (!path) {
        return nullptr;
    }
    // A file longer than its frame could never make the texture, so it is not read at all.
    const std::optional<std::vector<std::uint8_t>> bytes = media_store::ReadLimited(*path, *size);
    if (!bytes) {
        return nullptr;
    }
    // The read limit stops only files that are too long; a shorter one gets this far and fails the
    // exact length check in BuildTexture.
    return BuildTexture(evidence->frameWidth, evidence->frameHeight, kiln::TextureFormat::RGB565, *bytes,
                        true);
}

// A pure function of the position, tested in order: frame first, then cross, then checkerboard.
kiln::Color MediaStore::PlaceholderPixel(int row, int column) {
    const int i = row;
    const int j = column;
    const int last = kPlaceholderSize - 1;
    // The frame is three pixels wide on each side: indexes 0 to 2 and last - 2 to last.
    if (i < 3 || i > last - 3 || j < 3 || j > last - 3) {
        return kPlaceholderLine;
    }
    // Two diagonals limited to the middle square form the cross. Both tests allow a distance of up
    // to 2, so each stroke spans five pixels in a row.
    if (i >= 37 && i <= 91 && j >= 37 && j <= 91 && (std::abs(j - i) < 3 || std::abs(i + j - last) <= 2)) {
        return kPlaceholderLine;
    }
    // Squares of 16 pixels alternate: row 20, column 20 gives 1 + 1 = 2, even and light, while row
    // 20, column 5 gives 1 + 0 = 1, odd and dark.
    return (i / 16 + j / 16) % 2 == 0 ? kPlaceholderLight : kPlaceholderDark;
}

// Builds only what the binding lacks, so repeated calls share one texture and one sprite.
void MediaStore::EnsurePlaceholder() {
    media_store::Binding& binding = Bound();
    if (binding.placeholderTexture && binding.placeholderSprite) {
        return;
    }
    // The engine is looked up only when something has to be made, so a finished placeholder is
    // served without one.
    kiln::Engine* engine = binding.engine;
    if (engine == nullptr) {
        Warn("MediaStore: no engine is bound, so there is no placeholder image");
        return;
    }
    // When only the sprite is missing, the kept texture is reused.
    if (!binding.placeholderTexture) {
        kiln::Ref<kiln::Texture2D> texture = engine->CreateAsset<kiln::Texture2D>(
            *engine, kPlaceholderSize, kPlaceholderSize, kiln::TextureFormat::RGBA32);
        texture->SetName("MediaPlaceholder");
        std::vector<kiln::Color> pixels;
        pixels.reserve(static_cast<std::size_t>(kPlaceholderSize) * kPlaceholderSize);
        for (int row = 0; row < kPlaceholderSize; ++row) {
            for (int column = 0; column < kPlaceholderSize; ++column) {
                pixels.push_back(PlaceholderPixel(row, column));
            }
        }
        texture->SetPixels(pixels);
        texture->Apply();
        binding.placeholderTexture = texture;
        // A sprite left from before would belong to the previous texture, so it is dropped and
        // made anew below.
        binding.placeholderSprite = nullptr;
    }
    const auto side = static_cast<float>(kPlaceholderSize);
    kiln::Ref<kiln::Sprite> sprite = engine->CreateAsset<kiln::Sprite>(
        kiln::Ref<kiln::Texture>(binding.placeholderTexture), kiln::Rect{0, 0, side, side}, glm::vec2(0.5f));
    sprite->SetName("MediaPlaceholder");
    binding.placeholderSprite = sprite;
}

// Null if there is no placeholder yet and no engine is bound; a later call tries again.
kiln::Ref<kiln::Texture2D> MediaStore::PlaceholderTexture() {
    EnsurePlaceholder();
    return Bound().placeholderTexture;
}

kiln::Ref<kiln::Sprite> MediaStore::PlaceholderSprite() {
    EnsurePlaceholder();
    return Bound().placeholderSprite;
}

}  // namespace wispdeck
