/*
 * Owns the descriptor of one connected datagram socket; fd_ is -1 whenever there is none. Connect
 * must succeed before Send or Receive can work, and calling it again replaces the socket. Moving
 * hands the descriptor over and leaves the source closed. Only Send consults the network switch.
 */
#include "engine/net/UdpSocket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace kiln {

UdpSocket::~UdpSocket() {
    Close();
}

// The switch pointer is copied, not cleared, so the source can Connect again under the same
// switch.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), network_(other.network_) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    // Without this check a self-move would close the socket it is meant to keep.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        network_ = other.network_;
    }
    return *this;
}

NetStatus UdpSocket::Connect(const IpAddress& address, std::uint16_t port) {
    // The old socket goes first, so a failed Connect leaves this object closed rather than on its
    // former peer.
    Close();
    sockaddr_storage peer{};
    socklen_t length;
    int family;
    if (address.isV4()) {
        sockaddr_in v4{};
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        std::memcpy(&v4.sin_addr, address.bytes().data(), 4);
        std::memcpy(&peer, &v4, sizeof v4);
        length = sizeof v4;
        family = AF_INET;
    } else {
        sockaddr_in6 v6{};
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        std::memcpy(&v6.sin6_addr, address.bytes().data(), 16);
        std::memcpy(&peer, &v6, sizeof v6);
        length = sizeof v6;
        family = AF_INET6;
    }
    int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return NetStatus::FromErrno(errno, "cannot open a UDP socket");
    }
    // For a datagram socket this only sets the peer and sends nothing, so success does not show
    // that anyone listens there.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), length) != 0) {
        // Saved at once, because close may overwrite errno.
        int error = errno;
        ::close(fd);
        return NetStatus::FromErrno(
            error, "cannot connect to " + address.ToString() + " port " + std::to_string(port));
    }
    fd_ = fd;
    return NetStatus::Ok();
}

NetStatus UdpSocket::Send(std::span<const std::uint8_t> bytes) {
    // Tested before isOpen, so a closed socket also reports NetworkOff while the switch is off.
    if (network_ != nullptr && !network_->on()) {
        return NetStatus::NetworkOff();
    }
    if (!isOpen()) {
        return NetStatus::Failure("cannot send: the socket is not connected");
    }
    ssize_t sent;
    do {
        sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        return NetStatus::FromErrno(errno, "cannot send");
    }
    if (static_cast<std::size_t>(sent) != bytes.size()) {
        return NetStatus::Failure("sent " + std::to_string(sent) + " of " + std::to_string(bytes.size()) +
                                  " bytes");
    }
    return NetStatus::Ok();
}

NetStatus UdpSocket::Receive(std::span<std::uint8_t> buffer, std::size_t& received,
                             std::chrono::milliseconds timeout) {
    received = 0;
    if (!isOpen()) {
        return NetStatus::Failure("cannot receive: the socket is not connected");
    }
    using Clock = std::chrono::steady_clock;
    // Fixed once, so interrupted polls and empty wake-ups do not lengthen the wait.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Rounded up, because 0.4 ms cut to 0 would end the wait early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        // A negative value would make poll wait forever, so a passed deadline becomes 0, one last
        // check without waiting. The upper bound keeps the cast to int in range.
        left = std::clamp(left, std::chrono::milliseconds(0), std::chrono::milliseconds(INT_MAX));
        pollfd watch{fd_, POLLIN, 0};
        int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            return NetStatus::FromErrno(errno, "cannot wait for a reply");
        }
        if (ready == 0) {
            return NetStatus::TimedOut("no reply within " + std::to_string(timeout.count()) + " ms");
        }
        // MSG_DONTWAIT keeps recv from blocking past the deadline when poll's datagram is gone.
        ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (n >= 0) {
            // An empty datagram is valid: it returns Ok with received at 0.
            received = static_cast<std::size_t>(n);
            return NetStatus::Ok();
        }
        // Woken without a datagram to read (a bad checksum is dropped after poll): wait on.
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
            continue;
        }
        return NetStatus::FromErrno(errno, "cannot receive");
    }
}

void UdpSocket::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace kiln
