#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/DnsResolver.h"
#include "engine/net/NetworkSwitch.h"

namespace wispdeck {

// One blocking network-time exchange: a bounded host-name lookup, then one request and one reply over
// UDP to the first IPv4 address found.
class NtpClient {
public:
    static constexpr std::chrono::milliseconds kLookupBound{2000};
    static constexpr std::chrono::milliseconds kReceiveTimeout{1000};

    struct Result {
        bool ok = false;
        std::int64_t ticks = 0;  // the network time in game-clock ticks
        std::string error;
    };

    // `network` must outlive the client.
    explicit NtpClient(const kiln::NetworkSwitch& network,
                       kiln::DnsResolver::Lookup lookup = kiln::DnsResolver::SystemLookup);

    Result Query(std::string_view host, int port) const;

private:
    const kiln::NetworkSwitch& network_;
    kiln::DnsResolver resolver_;
};

}  // namespace wispdeck
