#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace wispdeck {

// The bytes of a network-time exchange: a 48-byte version 3 client request, and the checks a reply
// must pass before its transmit time is believed.
class NtpPacket {
public:
    static constexpr std::size_t kSize = 48;

    struct Reading {
        bool ok = false;
        std::uint64_t milliseconds = 0;  // since 1900-01-01 00:00 UTC
        std::string error;               // why the reply was refused
    };

    // Byte 0 is 0x1B (leap indicator 0, version 3, mode 3: client); all others are 0.
    static std::array<std::uint8_t, kSize> Request();

    // Refuses a reply shorter than 48 bytes, one whose mode is not server (4) or broadcast (5), whose
    // leap indicator says the server's clock is unsynchronised (3), whose stratum is not 1 to 15, or
    // whose transmit time is zero. Seconds below 2^31 are read in the next era, after February 2036.
    static Reading ReadReply(std::span<const std::uint8_t> reply);
};

}  // namespace wispdeck
