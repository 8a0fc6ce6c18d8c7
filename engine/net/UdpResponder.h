#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "engine/net/NetStatus.h"

namespace kiln {

// A datagram server on 127.0.0.1 that answers each request with what `answer` makes of it, or stays
// silent when the answer is empty. The answer runs on the responder's own thread. It serves loopback only:
// it stands in for a network service (the local time server of headless runs, test peers), never a public
// one. It stops when destroyed.
class UdpResponder {
public:
    using Answer = std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)>;

    explicit UdpResponder(Answer answer);
    ~UdpResponder();
    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    // Why the socket could not be set up; ok once it serves.
    const NetStatus& status() const { return status_; }
    // The port it serves on; 0 when it could not be set up.
    std::uint16_t port() const { return port_; }
    int requests() const { return requests_; }

private:
    void Serve();

    Answer answer_;
    NetStatus status_;
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace kiln
