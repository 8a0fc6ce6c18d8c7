#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/net/IpAddress.h"
#include "engine/net/NetStatus.h"
#include "engine/net/NetworkSwitch.h"

namespace kiln {

// A connected datagram socket. Closed when it goes out of scope, on every path.
class UdpSocket {
public:
    UdpSocket() = default;
    // With a switch, every send fails at once while the network is off, loopback included, as on a
    // device without a connection.
    explicit UdpSocket(const NetworkSwitch& network) : network_(&network) {}
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Opens a socket of the address's family and connects it, so only that peer's datagrams arrive.
    NetStatus Connect(const IpAddress& address, std::uint16_t port);
    // One datagram.
    NetStatus Send(std::span<const std::uint8_t> bytes);
    // Waits up to `timeout` for one datagram; `received` is its size, cut to the buffer's. A peer that
    // refuses (nothing listens on its port) is a failure, no answer at all is TimedOut.
    NetStatus Receive(std::span<std::uint8_t> buffer, std::size_t& received,
                      std::chrono::milliseconds timeout);
    void Close();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    const NetworkSwitch* network_ = nullptr;
};

}  // namespace kiln
