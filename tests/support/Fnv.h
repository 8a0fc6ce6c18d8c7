/*
 * Folds bytes, text and floats into one running 64-bit hash, so the order of the calls shapes the
 * result.
 */
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kiln::testing {

// FNV-1a, 64 bits: plain, and the same on every machine.
class Fnv {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    // No length or separator goes in: "ab" then "c" gives the same hash as "abc".
    void Text(const std::string& text) { Bytes(text.data(), text.size()); }
    void Float(float value) {
        // Hashes the bit pattern, so 0.0f and -0.0f differ.
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        Bytes(&bits, sizeof bits);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace kiln::testing
