#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/net/UdpResponder.h"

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
    NtpResponder() : server_([this](const std::vector<std::uint8_t>& request) { return Reply(request); }) {}

    int port() const { return server_.port(); }
    void Answer(std::optional<NtpReply> reply) {
        std::lock_guard lock(mutex_);
        reply_ = reply;
    }
    int requests() const { return server_.requests(); }
    std::vector<std::uint8_t> lastRequest() const {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    std::vector<std::uint8_t> Reply(const std::vector<std::uint8_t>& request) {
        std::lock_guard lock(mutex_);
        last_ = request;
        return reply_ ? reply_->Bytes() : std::vector<std::uint8_t>();
    }

    mutable std::mutex mutex_;
    std::optional<NtpReply> reply_ = NtpReply{};
    std::vector<std::uint8_t> last_;
    // Last, so that it stops serving before the reply state goes.
    kiln::UdpResponder server_;
};

}  // namespace wispdeck::testing
