/*
 * Asks a server for the time and converts its answer to ticks. Query goes through port check,
 * lookup, connect, send, receive and parse; the first stage to fail ends it with a message and ok
 * left false, so ticks means something only when ok is true. One buffer carries the request out
 * and the reply in.
 */
#include "state/NtpClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/net/UdpSocket.h"
#include "state/NtpPacket.h"

namespace wispdeck {

namespace {

NtpClient::Result Fail(std::string why) {
    NtpClient::Result result;
    result.error = std::move(why);
    return result;
}

}  // namespace

NtpClient::NtpClient(const kiln::NetworkSwitch& network, kiln::DnsResolver::Lookup lookup)
    : network_(network), resolver_(network, std::move(lookup)) {}

NtpClient::Result NtpClient::Query(std::string_view host, int port) const {
    // Checked before the cast to 16 bits below, which would turn 65537 into port 1.
    if (port < 1 || port > 65535) {
        return Fail(fmt::format("the network-time port {} is not a port", port));
    }
    kiln::DnsResult found = resolver_.Resolve(host, kLookupBound);
    if (!found.ok()) {
        return Fail(fmt::format("cannot look up {}: {}", host, found.status.message));
    }
    auto v4 = std::find_if(found.addresses.begin(), found.addresses.end(),
                           [](const kiln::IpAddress& address) { return address.isV4(); });
    if (v4 == found.addresses.end()) {
        return Fail(fmt::format("{} has no IPv4 address", host));
    }
    kiln::UdpSocket socket(network_);
    if (kiln::NetStatus status = socket.Connect(*v4, static_cast<std::uint16_t>(port)); !status) {
        return Fail(status.message);
    }
    std::array<std::uint8_t, NtpPacket::kSize> buffer = NtpPacket::Request();
    if (kiln::NetStatus status = socket.Send(buffer); !status) {
        return Fail(status.message);
    }
    std::size_t received = 0;
    kiln::NetStatus status = socket.Receive(buffer, received, kReceiveTimeout);
    // Closed before the status test, so success and failure both release the socket here.
    socket.Close();
    if (!status) {
        return Fail(status.message);
    }
    // Only the received bytes are passed on, so a short reply is refused by its size.
    NtpPacket::Reading reading = NtpPacket::ReadReply(std::span<const std::uint8_t>(buffer.data(), received));
    if (!reading.ok) {
        return Fail(reading.error);
    }
    Result result;
    result.ok = true;
    // A tick is 100 ns, so 10,000 make a millisecond; the count still starts in 1900.
    result.ticks = static_cast<std::int64_t>(reading.milliseconds * 10'000);
    return result;
}

}  // namespace wispdeck
