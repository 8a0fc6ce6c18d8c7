/*
 * Looks up host names without letting the caller wait past a bound. Resolve starts a detached
 * thread that runs the lookup through RunLookup, then waits on a PendingLookup that both sides
 * hold by shared_ptr. Whichever comes first decides the answer: the worker setting done, or the
 * bound running out. SystemLookup is the default lookup and runs on that worker.
 */
#include "engine/net/DnsResolver.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace kiln {

namespace {

// Shared by the caller and the worker; whoever leaves last frees it.
struct PendingLookup {
    // Guards done and result, which the worker writes and the caller reads.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    DnsResult result;
};

void RunLookup(const std::shared_ptr<PendingLookup>& pending, const DnsResolver::Lookup& lookup,
               const std::string& host) {
    DnsResult result;
    // An exception leaving a detached thread would end the process, so a std::exception becomes a
    // failed status instead.
    try {
        result = lookup(host);
    } catch (const std::exception& e) {
        result.status = NetStatus::Failure("lookup of " + host + " failed: " + e.what());
    }
    {
        std::lock_guard lock(pending->mutex);
        pending->result = std::move(result);
        pending->done = true;
    }
    pending->finished.notify_all();
}

}  // namespace

DnsResolver::DnsResolver(const NetworkSwitch& network, Lookup lookup)
    : network_(network), lookup_(std::move(lookup)) {}

DnsResult DnsResolver::Resolve(std::string_view host, std::chrono::milliseconds bound) const {
    DnsResult result;
    if (!network_.on()) {
        result.status = NetStatus::NetworkOff();
        return result;
    }
    if (host.empty()) {
        result.status = NetStatus::Failure("cannot look up an empty host name");
        return result;
    }
    auto pending = std::make_shared<PendingLookup>();
    try {
        // The worker gets its own copies of the lookup and the name: the caller may be gone when it ends.
        std::thread([pending, lookup = lookup_, name = std::string(host)] {
            RunLookup(pending, lookup, name);
        }).detach();
    } catch (const std::system_error& e) {
        result.status = NetStatus::Failure("cannot start a lookup of " + std::string(host) + ": " + e.what());
        return result;
    }
    std::unique_lock lock(pending->mutex);
    // The predicate is tested under the lock before waiting, so a lookup that finishes first is
    // not missed and a spurious wake-up does not count as an answer.
    if (!pending->finished.wait_for(lock, bound, [&pending] { return pending->done; })) {
        result.status = NetStatus::TimedOut("lookup of " + std::string(host) + " took longer than " +
                                            std::to_string(bound.count()) + " ms");
        return result;
    }
    return pending->result;
}

DnsResult DnsResolver::SystemLookup(const std::string& host) {
    DnsResult result;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing an address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code != 0) {
        // errno holds the reason only for EAI_SYSTEM; other codes have their own text.
        std::string reason = code == EAI_SYSTEM ? std::error_code(errno, std::generic_category()).message()
                                                : std::string(::gai_strerror(code));
        result.status = NetStatus::Failure("lookup of " + host + " failed: " + reason);
        return result;
    }
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        auto address = IpAddress::FromSockaddr(entry->ai_addr);
        if (address &&
            std::find(result.addresses.begin(), result.addresses.end(), *address) == result.addresses.end()) {
            result.addresses.push_back(*address);
        }
    }
    ::freeaddrinfo(found);
    // Stable, so the resolver's order survives within each family: v6 A, v4 B, v6 C becomes B, A,
    // C. A caller that takes the first address thus gets IPv4 when there is one.
    std::stable_partition(result.addresses.begin(), result.addresses.end(),
                          [](const IpAddress& address) { return address.isV4(); });
    if (result.addresses.empty()) {
        result.status = NetStatus::Failure("lookup of " + host + " found no address");
    }
    return result;
}

}  // namespace kiln
