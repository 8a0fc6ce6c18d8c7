#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RectInt.h"

namespace kiln {

class Texture;

// Resampled sprite draws kept from one frame to the next. An entry holds, for every pixel of one draw, the
// straight-alpha colour a painter would blend there (transparent where the draw leaves the pixel alone),
// under a key made of everything the draw reads, the texture through its content version. A draw is kept
// the second time it comes, so a picture that changes every frame is never copied for nothing; each frame
// drops what the one before did not draw.
class PaintCache {
public:
    // Larger draws are not kept: copying them costs about what drawing them does.
    static constexpr int kMaxPixels = 512 * 512;
    static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;

    class Key {
    public:
        void Add(std::uint32_t word);
        void Add(std::uint64_t word);
        void Add(float value);
        void Add(const void* pointer);
        // Which texture, its sampling and, through its content version, its texels.
        void Add(const Texture& texture);
        std::uint64_t Hash() const;
        friend bool operator==(const Key& a, const Key& b) {
            return a.count_ == b.count_ && a.words_ == b.words_;
        }

    private:
        std::array<std::uint32_t, 64> words_{};
        std::size_t count_ = 0;
    };

    // One row of a kept draw: which of the kept sample rows it shows and, as columns of the box, its
    // pixels that are not clear, [first, last), with their longest opaque run, [solidFirst, solidLast),
    // which covers what is below and is copied rather than blended.
    struct Row {
        int sample = 0;
        int first = 0;
        int solidFirst = 0;
        int solidLast = 0;
        int last = 0;
    };

    struct Entry {
        Key key;
        RectInt box;  // the pixels of the whole draw on the target, unclipped
        // Box-sized while recorded; then only its distinct rows (a run of equal rows keeps one), so the
        // middle of a nine-slice replays one row from the nearest cache again and again.
        PixelBuffer samples;
        std::vector<Row> rows;  // bottom first
        std::uint64_t frame = 0;
        bool recorded = false;
        bool refused = false;  // a draw that cannot be kept (its parts overlap)
    };

    // Starts a frame: entries the last frame did not ask for go.
    void NextFrame();
    // The entry to replay or to record into, or null: the first time a key comes (it is noted), for a
    // refused draw, and for one too large for the budget.
    Entry* Find(const Key& key, const RectInt& box);
    // After the painter wrote an entry's samples: sorts its rows and keeps the distinct ones.
    static void Seal(Entry& entry);

    std::size_t entryCount() const { return entries_.size(); }
    std::size_t recordedCount() const;

private:
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
};

}  // namespace kiln
