/*
 * Runs a datagram server on one thread. The constructor opens and binds the socket and then starts
 * Serve; if a step fails, status_ keeps the reason and no thread starts. The destructor sets
 * stop_, joins the thread and only then closes the descriptor, so Serve never uses a closed one.
 */
#include "engine/net/UdpResponder.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kiln {

UdpResponder::UdpResponder(Answer answer) : answer_(std::move(answer)) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        status_ = NetStatus::FromErrno(errno, "UdpResponder socket");
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still 0, so bind lets the system pick a free one and getsockname
    // reads back which.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        status_ = NetStatus::FromErrno(errno, "UdpResponder bind");
        ::close(fd_);
        fd_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

UdpResponder::~UdpResponder() {
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void UdpResponder::Serve() {
    std::vector<std::uint8_t> request(2048);
    while (!stop_) {
        pollfd watch{fd_, POLLIN, 0};
        // A short poll so that destruction never waits long for the thread.
        if (::poll(&watch, 1, 20) <= 0) {
            continue;
        }
        // The previous pass shrank the vector to its datagram. Without the full size again,
        // recvfrom would cut a longer one.
        request.resize(2048);
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const ssize_t n =
            ::recvfrom(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&peer), &length);
        if (n < 0) {
            continue;
        }
        request.resize(static_cast<std::size_t>(n));
        // Counted before the answer is made, so requests that get no reply count too.
        ++requests_;
        const std::vector<std::uint8_t> reply = answer_(request);
        if (!reply.empty()) {
            ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&peer), length);
        }
    }
}

}  // namespace kiln
