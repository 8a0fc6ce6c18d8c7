#include "engine/net/UdpSocket.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "tests/engine/net/LoopbackResponder.h"

namespace kiln {
namespace {

using namespace std::chrono_literals;

// A time server's way: a 48-byte request with 0x1B first, a 48-byte reply with the seconds at byte 40.
std::vector<std::uint8_t> AnswerLikeATimeServer(const std::vector<std::uint8_t>& request) {
    if (request.size() != 48 || request[0] != 0x1B) {
        return {};
    }
    std::vector<std::uint8_t> reply(48, 0);
    reply[0] = 0x1C;
    reply[40] = 0xED;
    reply[41] = 0x2B;
    reply[42] = 0x5C;
    reply[43] = 0x80;
    return reply;
}

TEST(UdpSocket, ExchangesDatagramsWithALoopbackServer) {
    testing::LoopbackResponder server(AnswerLikeATimeServer);
    ASSERT_NE(server.port(), 0);
    UdpSocket socket;
    ASSERT_TRUE(socket.Connect(IpAddress::Loopback(), server.port()).ok());
    std::array<std::uint8_t, 48> buffer{};
    buffer[0] = 0x1B;
    ASSERT_TRUE(socket.Send(buffer).ok());
    std::size_t received = 0;
    NetStatus status = socket.Receive(buffer, received, 5000ms);
    ASSERT_TRUE(status.ok()) << status.message;
    EXPECT_EQ(received, 48u);
    EXPECT_EQ(buffer[0], 0x1C);
    EXPECT_EQ(buffer[40], 0xED);
    EXPECT_EQ(buffer[43], 0x80);
}

TEST(UdpSocket, SendsFailAtOnceWhileTheNetworkIsOffLoopbackIncluded) {
    testing::LoopbackResponder server(AnswerLikeATimeServer);
    NetworkSwitch network;
    UdpSocket socket(network);
    ASSERT_TRUE(socket.Connect(IpAddress::Loopback(), server.port()).ok());
    std::array<std::uint8_t, 48> buffer{};
    buffer[0] = 0x1B;
    network.Set(false);
    EXPECT_EQ(socket.Send(buffer).error, NetError::NetworkOff);
    network.Set(true);
    EXPECT_TRUE(socket.Send(buffer).ok());
}

TEST(UdpSocket, ReceiveTimesOutWhenNoAnswerComes) {
    testing::LoopbackResponder silent(
        [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{}; });
    ASSERT_NE(silent.port(), 0);
    UdpSocket socket;
    ASSERT_TRUE(socket.Connect(IpAddress::Loopback(), silent.port()).ok());
    std::array<std::uint8_t, 48> buffer{0x1B};
    ASSERT_TRUE(socket.Send(buffer).ok());
    auto start = std::chrono::steady_clock::now();
    std::size_t received = 99;
    NetStatus status = socket.Receive(buffer, received, 200ms);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(status.error, NetError::TimedOut) << status.message;
    EXPECT_EQ(received, 0u);
    EXPECT_LT(elapsed, 5s);
}

TEST(UdpSocket, RefusedPortIsAFailureNotATimeout) {
    std::uint16_t closedPort;
    {
        testing::LoopbackResponder gone(
            [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{}; });
        closedPort = gone.port();
    }
    ASSERT_NE(closedPort, 0);
    UdpSocket socket;
    ASSERT_TRUE(socket.Connect(IpAddress::Loopback(), closedPort).ok());
    std::array<std::uint8_t, 48> buffer{0x1B};
    ASSERT_TRUE(socket.Send(buffer).ok());
    std::size_t received = 0;
    NetStatus status = socket.Receive(buffer, received, 2000ms);
    EXPECT_EQ(status.error, NetError::Failed);
    EXPECT_NE(status.message.find("refused"), std::string::npos) << status.message;
}

TEST(UdpSocket, UnconnectedSocketFailsEveryCall) {
    UdpSocket socket;
    std::array<std::uint8_t, 4> buffer{};
    std::size_t received = 0;
    EXPECT_FALSE(socket.Send(buffer).ok());
    EXPECT_FALSE(socket.Receive(buffer, received, 10ms).ok());

    testing::LoopbackResponder server(AnswerLikeATimeServer);
    ASSERT_TRUE(socket.Connect(IpAddress::Loopback(), server.port()).ok());
    UdpSocket moved = std::move(socket);
    EXPECT_FALSE(socket.isOpen());
    EXPECT_TRUE(moved.isOpen());
    moved.Close();
    EXPECT_FALSE(moved.Send(buffer).ok());
}

TEST(IpAddress, ParsesAndPrintsNumericAddresses) {
    struct Case {
        const char* text;
        bool valid;
        bool v4;
    };
    const Case cases[] = {
        {"127.0.0.1", true, true}, {"10.1.2.3", true, true},    {"::1", true, false},
        {"fe80::1", true, false},  {"256.0.0.1", false, false}, {"localhost", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto address = IpAddress::Parse(c.text);
        ASSERT_EQ(address.has_value(), c.valid);
        if (address) {
            EXPECT_EQ(address->isV4(), c.v4);
            EXPECT_EQ(address->ToString(), c.text);
        }
    }
    EXPECT_EQ(IpAddress::Parse("127.0.0.1"), IpAddress::Loopback());
    EXPECT_EQ(IpAddress::Parse("::1"), IpAddress::Loopback(IpAddress::Family::V6));
    EXPECT_EQ(IpAddress::V4(192, 168, 0, 9).ToString(), "192.168.0.9");
}

}  // namespace
}  // namespace kiln
