#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "app/LocalNtpServer.h"
#include "engine/net/IpAddress.h"
#include "engine/net/UdpSocket.h"
#include "state/GameTicks.h"
#include "state/TimeManager.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

class LocalNtpServerTest : public kiln::testing::KilnTest {};

TEST_F(LocalNtpServerTest, AnswersWithTheDeviceClockAndPointsTheGameAtItself) {
    auto& server = engine().Install(std::make_unique<LocalNtpServer>(engine()));
    ASSERT_NE(server.port(), 0);
    EXPECT_EQ(engine().settings().ntpHost, "127.0.0.1");
    EXPECT_EQ(engine().settings().ntpPort, server.port());
    RunFrames(30, 0.5f);  // the device clock is now 15 s past the default start

    kiln::UdpSocket socket;
    ASSERT_TRUE(socket.Connect(kiln::IpAddress::V4(127, 0, 0, 1), server.port()));
    std::vector<std::uint8_t> request(48, 0);
    request[0] = 0x1B;
    request[40] = 0xAB;  // echoed back as the originate timestamp
    ASSERT_TRUE(socket.Send(request));
    std::vector<std::uint8_t> reply(64);
    std::size_t received = 0;
    ASSERT_TRUE(socket.Receive(reply, received, std::chrono::seconds(2)));
    ASSERT_EQ(received, 48u);
    EXPECT_EQ(reply[0] & 0x7, 4) << "server mode";
    EXPECT_EQ(reply[1], 1) << "stratum";
    EXPECT_EQ(reply[24], 0xAB);
    std::uint32_t seconds = 0;
    for (int i = 0; i < 4; ++i) {
        seconds = seconds << 8 | reply[40 + static_cast<std::size_t>(i)];
    }
    // 2026-01-01T12:00:15Z in seconds since 1900.
    EXPECT_EQ(seconds, 1767268800u + 15u + 2208988800u);
}

TEST_F(LocalNtpServerTest, ShortRequestsGetNoAnswer) {
    EXPECT_TRUE(LocalNtpServer::Reply(std::vector<std::uint8_t>(47, 0), 0).empty());
}

}  // namespace
}  // namespace wispdeck

namespace wispdeck {
namespace {

TEST(LocalNtp, TheFlagGivesTheGameAValidClockWithoutANetwork) {
    kiln::testing::TempFolder folder;
    ParsedOptions parsed = ParseOptions({"--headless", "--ntp-local", "--frames", "3", "--data-dir",
                                         folder.path().string(), "--start-time", "2026-06-01T08:00:00Z"});
    ASSERT_EQ(parsed.error, "");
    GameRun game(parsed.options);
    game.engine().log().SetConsole(false);
    ASSERT_EQ(game.RunHeadless(), 0);
    TimeManager::validTime = false;
    ASSERT_TRUE(TimeManager::SetTime());
    EXPECT_TRUE(TimeManager::validTime);
    // The game clock reads the device's own simulated time, to the millisecond the protocol carries.
    const std::int64_t device = GameTicks::FromUtc(game.engine().clock().UtcNow());
    EXPECT_NEAR(static_cast<double>(TimeManager::GetTime()), static_cast<double>(device), 20'000.0);
    TimeManager::validTime = false;  // the game clock is static: leave it as the next test expects
}

}  // namespace
}  // namespace wispdeck
