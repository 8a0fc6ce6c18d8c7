#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Service.h"
#include "engine/net/UdpResponder.h"

namespace kiln {
class Engine;
}

namespace wispdeck {

// --ntp-local: a time server on loopback that tells the device's own UTC clock, so headless runs and CI
// have a valid game clock without a network. It points the network-time host and port at itself.
class LocalNtpServer : public kiln::Service {
public:
    explicit LocalNtpServer(kiln::Engine& engine);

    kiln::ServiceOrder order() const override { return kiln::ServiceOrder::Game; }
    // The clock is read on the main thread each frame; the server thread only reads that copy.
    void BeginFrame() override;
    std::uint16_t port() const { return responder_->port(); }

    // A server reply (version 3, mode 4, stratum 1) to `request` for a UTC time in microseconds since 1970.
    static std::vector<std::uint8_t> Reply(const std::vector<std::uint8_t>& request, std::int64_t utcMicros);

private:
    kiln::Engine& engine_;
    std::atomic<std::int64_t> utcMicros_{0};
    std::unique_ptr<kiln::UdpResponder> responder_;
};

}  // namespace wispdeck
