/*
 * Converts between numeric text, socket addresses and a 16-byte array. IPv4 fills the first four
 * bytes and leaves the rest zero; the defaulted equality compares the whole array, so a new
 * factory must keep that tail zero. Bytes stay in network order throughout, so they are copied
 * without swapping.
 */
#include "engine/net/IpAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace kiln {

IpAddress IpAddress::V4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    IpAddress address;
    address.bytes_[0] = a;
    address.bytes_[1] = b;
    address.bytes_[2] = c;
    address.bytes_[3] = d;
    return address;
}

IpAddress IpAddress::Loopback(Family family) {
    if (family == Family::V4) {
        return V4(127, 0, 0, 1);
    }
    IpAddress address;
    address.family_ = Family::V6;
    address.bytes_[15] = 1;
    return address;
}

std::optional<IpAddress> IpAddress::Parse(std::string_view text) {
    // inet_pton needs a terminating NUL, which a string_view does not promise.
    std::string terminated(text);
    IpAddress address;
    if (::inet_pton(AF_INET, terminated.c_str(), address.bytes_.data()) == 1) {
        return address;
    }
    if (::inet_pton(AF_INET6, terminated.c_str(), address.bytes_.data()) == 1) {
        address.family_ = Family::V6;
        return address;
    }
    return std::nullopt;
}

std::optional<IpAddress> IpAddress::FromSockaddr(const sockaddr* address) {
    if (address == nullptr) {
        return std::nullopt;
    }
    IpAddress result;
    if (address->sa_family == AF_INET) {
        sockaddr_in v4{};
        // Copying avoids any alignment demand on the caller's pointer, but a full structure of the
        // stated family must lie behind it. The port is dropped.
        std::memcpy(&v4, address, sizeof v4);
        std::memcpy(result.bytes_.data(), &v4.sin_addr, 4);
        return result;
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 v6{};
        std::memcpy(&v6, address, sizeof v6);
        std::memcpy(result.bytes_.data(), &v6.sin6_addr, 16);
        result.family_ = Family::V6;
        return result;
    }
    return std::nullopt;
}

std::string IpAddress::ToString() const {
    // INET6_ADDRSTRLEN has room for the longest IPv6 text, and so for IPv4 too.
    char text[INET6_ADDRSTRLEN] = {};
    int family = isV4() ? AF_INET : AF_INET6;
    if (::inet_ntop(family, bytes_.data(), text, sizeof text) == nullptr) {
        return {};
    }
    return text;
}

}  // namespace kiln
