#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/IpAddress.h"
#include "engine/net/NetStatus.h"
#include "engine/net/NetworkSwitch.h"

namespace kiln {

struct DnsResult {
    NetStatus status;
    std::vector<IpAddress> addresses;  // IPv4 first, then IPv6, each in the resolver's order

    bool ok() const { return status.ok(); }
};

// Host-name lookups with a time bound. getaddrinfo(3) cannot be cancelled, so each lookup runs on a
// detached worker that the caller abandons at the bound; the worker owns everything it touches, so a
// lookup that finishes late writes into state nobody reads any more, never into freed memory.
class DnsResolver {
public:
    // Blocking lookup, given the host name. Replaceable so a test can stand in a slow or failing one.
    using Lookup = std::function<DnsResult(const std::string& host)>;

    // `network` must outlive the resolver.
    explicit DnsResolver(const NetworkSwitch& network, Lookup lookup = SystemLookup);

    // Blocks for at most `bound` (plus thread start-up). Fails at once while the network is off.
    DnsResult Resolve(std::string_view host, std::chrono::milliseconds bound) const;

    // getaddrinfo(3) for datagram use, IPv4 addresses put first, duplicates dropped.
    static DnsResult SystemLookup(const std::string& host);

private:
    const NetworkSwitch& network_;
    Lookup lookup_;
};

}  // namespace kiln
