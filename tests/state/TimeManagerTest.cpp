/*
 * Drives TimeManager through request and reply exchanges with a local NTP responder, and checks
 * NtpPacket once without a socket. A test picks the responder's next answer, calls SetTime or lets
 * Step ask for an exchange, then reads the outcome from the static members validTime, ntpTimeStart
 * and ticksPassed. Because that state is static, it belongs to no single clock, and a test without
 * a TimeManager component first calls Bind with its own engine. Device time is moved by hand
 * through the engine's clock, so gaps of seconds cost no waiting.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/device/Reachability.h"
#include "engine/net/IpAddress.h"
#include "phone/MainUI.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "state/GameTicks.h"
#include "state/NtpPacket.h"
#include "state/TimeManager.h"
#include "tests/state/NtpResponder.h"
#include "tests/state/StateTest.h"

namespace wispdeck {
namespace {

using namespace std::chrono_literals;
using testing::NtpReply;

class GameClock : public testing::StateTest {
protected:
    // The responder is a member, so it is already constructed when this body runs and its port can
    // be read. The settings must be in place before a test calls SetTime, or the request would go
    // elsewhere.
    GameClock() {
        engine().settings().ntpHost = "127.0.0.1";
        engine().settings().ntpPort = server.port();
    }

    // Tests that use this helper call SetTime without a Bind of their own; a later Bind is needed
    // just to replace the lookup.
    TimeManager& MakeClock() {
        kiln::GameObject& object = engine().CreateObject("Clock");
        return object.AddComponent<TimeManager>();
    }

    // It keeps giving the last reply set with Answer, and std::nullopt makes it stay silent. Its
    // request count shows whether a Step started an exchange.
    testing::NtpResponder server;
};

TEST_F(GameClock, TheRequestIsFortyEightBytesWithOnlyTheFirstSet) {
    TimeManager::Bind(engine());
    ASSERT_TRUE(TimeManager::SetTime());
    std::vector<std::uint8_t> expected(48, 0);
    // 0x1B is binary 00 011 011, which in NTP's first byte means leap 0, version 3 and mode 3, a
    // client.
    expected[0] = 0x1B;
    EXPECT_EQ(server.lastRequest(), expected);
}

// Both calls follow the same Bind, so the switch has to be read at each exchange and not
// remembered from binding.
TEST_F(GameClock, TheRunsNetworkSwitchStopsTheExchange) {
    auto& reachability = engine().Install(std::make_unique<kiln::Reachability>(engine()));
    TimeManager::Bind(engine());
    reachability.network().Set(false);
    EXPECT_FALSE(TimeManager::SetTime());
    reachability.network().Set(true);
    EXPECT_TRUE(TimeManager::SetTime());
}

TEST_F(GameClock, EachCheckOfTheReplyHasItsOwnRow) {
    struct Case {
        const char* what;
        NtpReply reply;
        bool valid;
        std::int64_t ticks;  // when valid
    };
    // Each row starts from the default valid reply and changes one field, so a failing row points
    // at one check.
    auto with = [](auto change) {
        NtpReply reply;
        change(reply);
        return reply;
    };
    // Ticks are 10,000,000 to the second, and the default reply of 3,975,000,000 s gives
    // 39,750,000,000,000,000. A fraction of 2^31 out of 2^32 is 500 ms, or 5,000,000 ticks more;
    // the largest fraction is cut down to 999 ms, not rounded up to a full second. Seconds of 1000
    // are read as 2^32 + 1000, past the wrap of the 32-bit field.
    const Case cases[] = {
        {"a server's reply, half a second in", with([](NtpReply& r) { r.fraction = 2'147'483'648u; }), true,
         39'750'000'005'000'000},
        {"the largest fraction adds 999 ms", with([](NtpReply& r) { r.fraction = 4'294'967'295u; }), true,
         39'750'000'009'990'000},
        {"a broadcast reply", with([](NtpReply& r) { r.mode = 5; }), true, 39'750'000'000'000'000},
        {"a longer reply", with([](NtpReply& r) { r.size = 60; }), true, 39'750'000'000'000'000},
        {"stratum 15", with([](NtpReply& r) { r.stratum = 15; }), true, 39'750'000'000'000'000},
        {"leap second warning", with([](NtpReply& r) { r.leap = 1; }), true, 39'750'000'000'000'000},
        {"seconds of the next era", with([](NtpReply& r) { r.seconds = 1000; }), true,
         (4'294'967'296LL + 1000) * 10'000'000},
        {"47 bytes", with([](NtpReply& r) { r.size = 47; }), false, 0},
        {"an empty datagram", with([](NtpReply& r) { r.size = 1; }), false, 0},
        {"a client's mode", with([](NtpReply& r) { r.mode = 3; }), false, 0},
        {"mode 0", with([](NtpReply& r) { r.mode = 0; }), false, 0},
        {"an unsynchronised server", with([](NtpReply& r) { r.leap = 3; }), false, 0},
        {"stratum 0 (kiss of death)", with([](NtpReply& r) { r.stratum = 0; }), false, 0},
        {"stratum 16", with([](NtpReply& r) { r.stratum = 16; }), false, 0},
        {"no transmit time", with([](NtpReply& r) { r.seconds = 0; }), false, 0},
    };
    TimeManager::Bind(engine());
    for (const Case& c : cases) {
        // The marker 7 shows that a rejected reply leaves the earlier base untouched, while an
        // accepted one replaces it.
        TimeManager::ntpTimeStart = 7;
        server.Answer(c.reply);
        EXPECT_EQ(TimeManager::SetTime(), c.valid) << c.what;
        EXPECT_EQ(TimeManager::validTime, c.valid) << c.what;
        EXPECT_EQ(TimeManager::ntpTimeStart, c.valid ? c.ticks : 7) << c.what;
    }
}

TEST_F(GameClock, NoAnswerWithinOneSecondIsAFailureThatKeepsTheClock) {
    TimeManager::Bind(engine());
    ASSERT_TRUE(TimeManager::SetTime());
    const std::int64_t start = TimeManager::ntpTimeStart;
    server.Answer(std::nullopt);
    // The wait for a reply runs in real time, so it is measured with steady_clock. The 1900 ms
    // limit leaves slack for a slow machine but is too short for two waits of one second.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(TimeManager::SetTime());
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1900ms);
    EXPECT_FALSE(TimeManager::validTime);
    EXPECT_EQ(TimeManager::ntpTimeStart, start);
    EXPECT_TRUE(Logged("Could not get NTP time"));
}

TEST_F(GameClock, TheFirstIpv4AddressOfTheLookupIsUsed) {
    auto lookup = [](const std::string&) {
        kiln::DnsResult result;
        // The IPv6 entry comes first and must be skipped. The responder then sees one request,
        // which shows that the next entry was used and not the last.
        result.addresses = {kiln::IpAddress::Loopback(kiln::IpAddress::Family::V6),
                            *kiln::IpAddress::Parse("127.0.0.1"), *kiln::IpAddress::Parse("192.0.2.1")};
        return result;
    };
    TimeManager::Bind(engine(), lookup);
    EXPECT_TRUE(TimeManager::SetTime());
    EXPECT_EQ(server.requests(), 1);

    // Binding again replaces the lookup. With no IPv4 entry at all, the exchange fails and the log
    // gives the reason.
    TimeManager::Bind(engine(), [](const std::string&) {
        kiln::DnsResult result;
        result.addresses = {kiln::IpAddress::Loopback(kiln::IpAddress::Family::V6)};
        return result;
    });
    EXPECT_FALSE(TimeManager::SetTime());
    EXPECT_TRUE(Logged("has no IPv4 address"));
}

TEST_F(GameClock, TheClockRunsOnTheDeviceTimeAndResynchronisesOnlyAfterMoreThanThreeSeconds) {
    TimeManager& clock = MakeClock();
    ASSERT_TRUE(TimeManager::SetTime());
    const std::int64_t start = TimeManager::ntpTimeStart;
    EXPECT_EQ(TimeManager::GetTime(), start);
    clock.Step();
    EXPECT_EQ(TimeManager::GetTime(), start);

    engine().clock().Advance(3s);  // exactly 30,000,000 ticks: no gap
    clock.Step();
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(TimeManager::GetTime(), start + 30'000'000);

    server.Answer(NtpReply{.seconds = 3'975'000'100});
    // This gap is 30,000,010 ticks, just over the limit of 30,000,000 that the step before met
    // without an exchange.
    engine().clock().Advance(3s + 1us);  // the device clock's smallest step above three seconds
    clock.Step();
    EXPECT_EQ(server.requests(), 2);
    // The time before the exchange is not counted twice: the clock starts again at the new time.
    EXPECT_EQ(TimeManager::ticksPassed, 0);
    // 3,975,000,100 s times 10,000,000. Adding the device gap on top would make this 30,000,010
    // ticks too large.
    EXPECT_EQ(TimeManager::GetTime(), 39'750'001'000'000'000);

    // One second is far below the limit for a forward gap, yet going backwards still asks for an
    // exchange.
    engine().clock().Advance(-1s);  // set backwards
    clock.Step();
    EXPECT_EQ(server.requests(), 3);
}

TEST_F(GameClock, FramesAdvanceTheClockAndStoreItsBaseInTheSave) {
    SaveManager& manager = MakeManager();
    TimeManager& clock = manager.gameObject().AddComponent<TimeManager>();
    EXPECT_EQ(clock.saveScript.get(), &manager);
    ASSERT_TRUE(TimeManager::SetTime());
    // 60 frames of 0.05 s make 3 s, or 30,000,000 ticks. Each frame's own gap stays far below
    // three seconds. The save receives the base ntpTimeStart, not the running time.
    RunFrames(60, 0.05f);
    EXPECT_EQ(TimeManager::GetTime(), TimeManager::ntpTimeStart + 30'000'000);
    EXPECT_EQ(manager.gameData.lastValidTime, TimeManager::ntpTimeStart);
}

TEST_F(GameClock, LosingTheNetworkTimeSendsThePhoneToItsDefaultView) {
    SaveManager& manager = MakeManager();
    TimeManager& clock = manager.gameObject().AddComponent<TimeManager>();
    Controller& hub = engine().CreateObject("Controller").AddComponent<Controller>();
    MainUI& phone = engine().CreateObject("Phone").AddComponent<MainUI>();
    hub.mainUI = phone;
    phone.controlScript = hub;
    manager.controlScript = hub;
    ASSERT_TRUE(TimeManager::SetTime());
    clock.Step();
    phone.currentMenu = "shop";
    server.Answer(std::nullopt);
    engine().clock().Advance(5s);
    clock.Step();  // the gap asks for an exchange, which fails
    EXPECT_FALSE(TimeManager::validTime);
    EXPECT_EQ(phone.currentMenu, "shop");
    // The failing Step leaves the menu alone; the next one finds validTime false and changes it.
    clock.Step();
    EXPECT_EQ(phone.currentMenu, "none");  // "default" before the desk stands
    EXPECT_EQ(phone.prevMenu, "shop");
    // While the time is invalid, device time passing must not move the clock.
    const std::int64_t frozen = TimeManager::GetTime();
    engine().clock().Advance(1s);
    clock.Step();
    EXPECT_EQ(TimeManager::GetTime(), frozen);
}

TEST_F(GameClock, TheTutorialFollowsTheDeviceAndRetriesAFailedExchangeOnlyEvery30Seconds) {
    TimeManager& clock = MakeClock();
    Tutorial::inTutorial = true;
    EXPECT_EQ(TimeManager::GetTime(), GameTicks::FromUtc(engine().clock().UtcNow()));
    // The margin is 10,000,000 s, about 116 days, so this catches a wrong epoch or unit rather
    // than a small error.
    EXPECT_NEAR(static_cast<double>(TimeManager::GetTime()), 39.7e15, 0.1e15);

    int lookups = 0;
    TimeManager::Bind(engine(), [&lookups](const std::string&) {
        ++lookups;
        kiln::DnsResult result;
        result.status = kiln::NetStatus::Failure("no network here");
        return result;
    });
    EXPECT_FALSE(TimeManager::SetTime());
    EXPECT_TRUE(TimeManager::validTime);  // the tutorial's screens stay usable
    // Steps of one second stay under the three-second gap, so a new lookup can come just from the
    // retry delay. 29 steps bring none; the thirtieth brings the second.
    for (int second = 1; second < 30; ++second) {
        engine().clock().Advance(1s);
        clock.Step();
    }
    EXPECT_EQ(lookups, 1);
    engine().clock().Advance(1s);
    clock.Step();
    EXPECT_EQ(lookups, 2);
}

// 3,975,000,000 s become 3,975,000,000,000 ms, and half a second adds 500.
TEST(NtpPacket, TheTransmitTimeBecomesMilliseconds) {
    NtpReply reply{.fraction = 2'147'483'648u};
    std::vector<std::uint8_t> bytes = reply.Bytes();
    NtpPacket::Reading reading = NtpPacket::ReadReply(bytes);
    ASSERT_TRUE(reading.ok);
    EXPECT_EQ(reading.milliseconds, 3'975'000'000'500u);
}

}  // namespace
}  // namespace wispdeck
