#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace wispdeck::testing {

// The fields of a network-time reply a test may set; the rest of the 48 bytes stay 0.
struct NtpReply {
    std::size_t size = 48;
    unsigned leap = 0;
    unsigned version = 3;
    unsigned mode = 4;
    unsigned stratum = 2;
    std::uint32_t seconds = 3'975'000'000;
    std::uint32_t fraction = 0;

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> bytes(std::max<std::size_t>(size, 48), 0);
        bytes[0] = static_cast<std::uint8_t>((leap << 6) | (version << 3) | mode);
        bytes[1] = static_cast<std::uint8_t>(stratum);
        for (int i = 0; i < 4; ++i) {
            bytes[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
            bytes[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
        }
        bytes.resize(size);
        return bytes;
    }
};

// A network-time server on 127.0.0.1 that answers each request with the reply the test set, or stays
// silent while none is set. It keeps the requests it got.
class NtpResponder {
public:
    NtpResponder() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~NtpResponder() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    NtpResponder(const NtpResponder&) = delete;
    NtpResponder& operator=(const NtpResponder&) = delete;

    int port() const { return port_; }
    void Answer(std::optional<NtpReply> reply) {
        std::lock_guard lock(mutex_);
        reply_ = reply;
    }
    int requests() const { return requests_; }
    std::vector<std::uint8_t> lastRequest() const {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd watch{fd_, POLLIN, 0};
            if (::poll(&watch, 1, 10) <= 0) {
                continue;
            }
            std::vector<std::uint8_t> request(512);
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            ssize_t n = ::recvfrom(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&peer),
                                   &length);
            if (n < 0) {
                continue;
            }
            request.resize(static_cast<std::size_t>(n));
            std::optional<NtpReply> reply;
            {
                std::lock_guard lock(mutex_);
                last_ = request;
                reply = reply_;
            }
            ++requests_;
            if (reply) {
                std::vector<std::uint8_t> bytes = reply->Bytes();
                ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&peer), length);
            }
        }
    }

    int fd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::optional<NtpReply> reply_ = NtpReply{};
    std::vector<std::uint8_t> last_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace wispdeck::testing
