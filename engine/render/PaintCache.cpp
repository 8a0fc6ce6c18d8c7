/*
 * Keeps painted boxes of pixels from frame to frame, found by a key made of the words that
 * describe them. Find only notes a key on first sight; when the same key and box come again it
 * hands out a blank buffer, to be filled and then passed to Seal, which packs it and marks it
 * recorded. Later calls return the packed entry. NextFrame closes each frame by dropping entries
 * that Find did not touch during it.
 */
#include "engine/render/PaintCache.h"

#include <algorithm>
#include <bit>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace kiln {

void PaintCache::Key::Add(std::uint32_t word) {
    if (count_ < words_.size()) {
        words_[count_] = word;
    }
    // A key that ran out of room still counts its words, so it never equals a shorter one; such a key
    // hashes what it kept, which only costs a miss.
    ++count_;
}

void PaintCache::Key::Add(std::uint64_t word) {
    Add(static_cast<std::uint32_t>(word));
    Add(static_cast<std::uint32_t>(word >> 32));
}

// Compares by bits: 0.0 and -0.0 make different keys, while a NaN matches the same NaN.
void PaintCache::Key::Add(float value) {
    Add(std::bit_cast<std::uint32_t>(value));
}

void PaintCache::Key::Add(const void* pointer) {
    Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
}

void PaintCache::Key::Add(const Texture& texture) {
    // The address alone could be a new texture in a freed one's place; the registry handle tells them apart.
    Add(static_cast<const void*>(&texture));
    Add(static_cast<const void*>(texture.registry()));
    Add(texture.handle().index);
    Add(texture.handle().generation);
    // These can change what is sampled while the texture object stays the same.
    Add(texture.contentVersion());
    const PixelBuffer& texels = texture.texels();
    Add(static_cast<const void*>(texels.data()));
    Add(static_cast<std::uint32_t>(texels.width()));
    Add(static_cast<std::uint32_t>(texels.height()));
    Add(static_cast<std::uint32_t>(texture.filterMode()));
    Add(static_cast<std::uint32_t>(texture.wrapMode()));
}

std::uint64_t PaintCache::Key::Hash() const {
    std::uint64_t h = 0xCBF29CE484222325ull ^ count_;
    const std::size_t kept = count_ < words_.size() ? count_ : words_.size();
    for (std::size_t i = 0; i < kept; ++i) {
        h = (h ^ words_[i]) * 0x100000001B3ull;
        // Multiplying carries changes only towards higher bits; the shift brings them back down.
        h ^= h >> 29;
    }
    return h;
}

// Entries may be erased here, so a pointer from Find must not be kept across this call. The bytes
// are counted afresh because Seal shrinks buffers without adjusting the total.
void PaintCache::NextFrame() {
    bytes_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.frame != frame_) {
            it = entries_.erase(it);
            continue;
        }
        bytes_ += it->second.samples.pixelCount() * sizeof(std::uint32_t);
        ++it;
    }
    ++frame_;
}

PaintCache::Entry* PaintCache::Find(const Key& key, const RectInt& box) {
    // The product is taken in 64 bits, as two large int sides could overflow.
    if (box.empty() || static_cast<std::int64_t>(box.width) * box.height > kMaxPixels) {
        return nullptr;
    }
    auto [it, fresh] = entries_.try_emplace(key.Hash());
    Entry& entry = it->second;
    // The hash picks the slot, but the full key and box decide a hit. The box is not hashed, so
    // one key holds one box at a time and another box replaces it.
    if (fresh || !(entry.key == key) || !(entry.box == box)) {
        bytes_ -= entry.samples.pixelCount() * sizeof(std::uint32_t);
        entry = Entry{};
        entry.key = key;
        entry.box = box;
        entry.frame = frame_;
        return nullptr;
    }
    entry.frame = frame_;
    if (entry.refused) {
        return nullptr;
    }
    if (!entry.recorded) {
        const std::size_t bytes = static_cast<std::size_t>(box.width) * box.height * sizeof(std::uint32_t);
        // Over budget the entry stays, unrecorded, and a later Find tries again.
        if (bytes_ + bytes > kMaxBytes) {
            return nullptr;
        }
        bytes_ += bytes;
        entry.samples.Resize(box.width, box.height, 0);
    }
    return &entry;
}

void PaintCache::Seal(Entry& entry) {
    const int width = entry.box.width;
    entry.rows.assign(static_cast<std::size_t>(entry.box.height), Row{});
    std::vector<int> kept;
    for (int y = 0; y < entry.box.height; ++y) {
        const std::uint32_t* row = entry.samples.row(y);
        // Only the last kept row is compared, so rows A A B A keep 0, 2 and 3, and the four rows
        // point to 0, 0, 1 and 2.
        if (!kept.empty() && std::equal(row, row + width, entry.samples.row(kept.back()))) {
            entry.rows[static_cast<std::size_t>(y)] = entry.rows[static_cast<std::size_t>(y - 1)];
            continue;
        }
        int first = 0;
        int last = width;
        while (first < last && (row[first] >> 24) == 0) {
            ++first;
        }
        while (last > first && (row[last - 1] >> 24) == 0) {
            --last;
        }
        // Spans are half-open. Alphas 0 0 128 255 255 64 0 give first 2, solid 3 to 5 and last 6.
        // The longest opaque run wins, the earlier on a tie; without one the solid span is empty
        // at last.
        int solidFirst = last;
        int solidLast = last;
        for (int x = first; x < last;) {
            if ((row[x] >> 24) != 255) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < last && (row[x] >> 24) == 255) {
                ++x;
            }
            if (x - from > solidLast - solidFirst) {
                solidFirst = from;
                solidLast = x;
            }
        }
        entry.rows[static_cast<std::size_t>(y)] = {static_cast<int>(kept.size()), first, solidFirst,
                                                   solidLast, last};
        kept.push_back(y);
    }
    PixelBuffer distinct(width, static_cast<int>(kept.size()));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::uint32_t* row = entry.samples.row(kept[i]);
        std::copy(row, row + width, distinct.row(static_cast<int>(i)));
    }
    entry.samples = std::move(distinct);
    entry.recorded = true;
}

std::size_t PaintCache::recordedCount() const {
    std::size_t n = 0;
    for (const auto& [hash, entry] : entries_) {
        n += entry.recorded ? 1 : 0;
    }
    return n;
}

}  // namespace kiln
