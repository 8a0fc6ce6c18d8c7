/*
 * Answers time requests on loopback with the engine clock's UTC time. Each frame stores that time
 * in an atomic, and the responder's callback builds its reply from the copy, so the time served
 * stands still between frames. Once the responder is up, the network-time settings are pointed at
 * it; if it fails, an error is logged and the settings keep their values.
 */
#include "app/LocalNtpServer.h"

#include "engine/core/Engine.h"

namespace wispdeck {

namespace {

// Seconds from 1900-01-01 (the protocol's origin) to 1970-01-01.
constexpr std::int64_t kUnixToNtpSeconds = 2208988800LL;

void PutTimestamp(std::vector<std::uint8_t>& packet, std::size_t at, std::int64_t utcMicros) {
    // A time before 1970 is served as 1970, which keeps the remainder below from going negative.
    const std::int64_t micros = utcMicros < 0 ? 0 : utcMicros;
    // The 32-bit seconds field wraps each era; the receiver puts small values in the next era.
    const auto seconds = static_cast<std::uint32_t>(micros / 1000000 + kUnixToNtpSeconds);
    // The remainder is under 1000000, so shifting it by 32 fits in 64 bits. Half a second, 500000,
    // becomes 2147483648, or 0x80000000.
    const auto fraction = static_cast<std::uint32_t>(((micros % 1000000) << 32) / 1000000);
    for (int i = 0; i < 4; ++i) {
        packet[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
        packet[at + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
}

}  // namespace

LocalNtpServer::LocalNtpServer(kiln::Engine& engine) : engine_(engine) {
    // Fills utcMicros_ before the responder exists; otherwise a request that came before the first
    // frame would be told 1970.
    BeginFrame();
    responder_ = std::make_unique<kiln::UdpResponder>(
        [this](const std::vector<std::uint8_t>& request) { return Reply(request, utcMicros_.load()); });
    if (!responder_->status()) {
        engine.log().Error("LocalNtpServer: {}", responder_->status().message);
        return;
    }
    engine.settings().ntpHost = "127.0.0.1";
    engine.settings().ntpPort = responder_->port();
    engine.log().Info("LocalNtpServer: serving the device clock on 127.0.0.1:{}", responder_->port());
}

void LocalNtpServer::BeginFrame() {
    utcMicros_ = engine_.clock().UtcNow().time_since_epoch().count();
}

std::vector<std::uint8_t> LocalNtpServer::Reply(const std::vector<std::uint8_t>& request,
                                                std::int64_t utcMicros) {
    if (request.size() < 48) {
        return {};
    }
    std::vector<std::uint8_t> reply(48, 0);
    reply[0] = 0x1C;  // leap indicator 0, version 3, mode 4 (server)
    reply[1] = 1;     // stratum 1: a primary reference
    reply[2] = request[2];
    reply[3] = 0xEC;  // precision about a microsecond
    reply[12] = 'L';
    reply[13] = 'O';
    reply[14] = 'C';
    reply[15] = 'L';
    PutTimestamp(reply, 16, utcMicros);                                         // reference
    // The client's transmit time goes back as the originate time, which lets the client match the
    // reply to its request.
    std::copy(request.begin() + 40, request.begin() + 48, reply.begin() + 24);  // originate
    PutTimestamp(reply, 32, utcMicros);                                         // receive
    PutTimestamp(reply, 40, utcMicros);                                         // transmit
    return reply;
}

}  // namespace wispdeck
