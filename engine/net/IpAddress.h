#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sockaddr;

namespace kiln {

// An IPv4 or IPv6 address, bytes in network order.
class IpAddress {
public:
    enum class Family { V4, V6 };

    IpAddress() = default;  // 0.0.0.0
    static IpAddress V4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    static IpAddress Loopback(Family family = Family::V4);
    // Numeric text only ("127.0.0.1", "::1"); host names go through DnsResolver.
    static std::optional<IpAddress> Parse(std::string_view text);
    // From a socket address of family AF_INET or AF_INET6.
    static std::optional<IpAddress> FromSockaddr(const sockaddr* address);

    Family family() const { return family_; }
    bool isV4() const { return family_ == Family::V4; }
    // 4 bytes used for IPv4, 16 for IPv6.
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
    std::string ToString() const;

    bool operator==(const IpAddress&) const = default;

private:
    Family family_ = Family::V4;
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace kiln
