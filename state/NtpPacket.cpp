/*
 * Writes the request bytes and turns a reply into milliseconds. ReadReply tests the size first,
 * because later steps index up to byte 47, then the header fields, then the transmit time in bytes
 * 40 to 47. The first failed test returns its reason with ok left false.
 */
#include "state/NtpPacket.h"

#include <fmt/format.h>

namespace wispdeck {

namespace {

// Needs four bytes from `at` on; the caller must make sure of them, as this does no check.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

NtpPacket::Reading Refuse(std::string why) {
    NtpPacket::Reading reading;
    reading.error = std::move(why);
    return reading;
}

}  // namespace

std::array<std::uint8_t, NtpPacket::kSize> NtpPacket::Request() {
    std::array<std::uint8_t, kSize> request{};
    request[0] = 0x1B;
    return request;
}

NtpPacket::Reading NtpPacket::ReadReply(std::span<const std::uint8_t> reply) {
    if (reply.size() < kSize) {
        return Refuse(fmt::format("the reply has {} bytes, fewer than {}", reply.size(), kSize));
    }
    // Byte 0 holds the leap indicator in its top two bits and the mode in its low three: 0x24 is
    // leap 0, version 4, mode 4.
    const unsigned leap = reply[0] >> 6;
    const unsigned mode = reply[0] & 0x7u;
    const unsigned stratum = reply[1];
    if (mode != 4 && mode != 5) {
        return Refuse(fmt::format("the reply's mode is {}, not a server's", mode));
    }
    if (leap == 3) {
        return Refuse("the server says its clock is not synchronised");
    }
    if (stratum < 1 || stratum > 15) {
        return Refuse(fmt::format("the reply's stratum is {}", stratum));
    }
    std::uint64_t seconds = BigEndian32(reply, 40);
    const std::uint64_t fraction = BigEndian32(reply, 44);
    if (seconds == 0 && fraction == 0) {
        return Refuse("the reply has no transmit time");
    }
    // The seconds field wraps on 2036-02-07; a value this small can only come from the era after that.
    if (seconds < (std::uint64_t{1} << 31)) {
        seconds += std::uint64_t{1} << 32;
    }
    Reading reading;
    reading.ok = true;
    // The fraction counts 1/2^32 seconds, so 2^31 becomes 500 ms. The product stays below 2^42,
    // and the shift rounds down.
    reading.milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
    return reading;
}

}  // namespace wispdeck
