#include "engine/net/DnsResolver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

namespace kiln {
namespace {

using namespace std::chrono_literals;

TEST(DnsResolver, LocalhostResolvesToTheIpv4LoopbackFirst) {
    NetworkSwitch network;
    DnsResolver resolver(network);
    DnsResult result = resolver.Resolve("localhost", 10s);
    ASSERT_TRUE(result.ok()) << result.status.message;
    ASSERT_FALSE(result.addresses.empty());
    EXPECT_EQ(result.addresses.front(), IpAddress::Loopback());
}

TEST(DnsResolver, NumericAddressesResolveToThemselves) {
    NetworkSwitch network;
    DnsResolver resolver(network);
    DnsResult result = resolver.Resolve("127.0.0.1", 10s);
    ASSERT_TRUE(result.ok()) << result.status.message;
    EXPECT_EQ(result.addresses, std::vector<IpAddress>{IpAddress::Loopback()});
}

TEST(DnsResolver, NamesThatCannotExistFail) {
    NetworkSwitch network;
    DnsResolver resolver(network);
    // The .invalid domain never resolves; without a reachable name server this may time out instead.
    EXPECT_FALSE(resolver.Resolve("wispdeck.invalid", 10s).ok());
    EXPECT_FALSE(resolver.Resolve("", 10s).ok());
}

TEST(DnsResolver, NetworkOffFailsAtOnceWithoutLookingUp) {
    NetworkSwitch network;
    auto lookups = std::make_shared<std::atomic<int>>(0);
    DnsResolver resolver(network, [lookups](const std::string&) {
        ++*lookups;
        return DnsResult{};
    });
    network.Set(false);
    DnsResult result = resolver.Resolve("pool.ntp.org", 10s);
    EXPECT_EQ(result.status.error, NetError::NetworkOff);
    EXPECT_EQ(lookups->load(), 0);
    network.Set(true);
    EXPECT_TRUE(resolver.Resolve("pool.ntp.org", 10s).ok());
    EXPECT_EQ(lookups->load(), 1);
}

TEST(DnsResolver, ExpiredBoundFailsAndTheAbandonedLookupEndsSafely) {
    NetworkSwitch network;
    // The stand-in lookup hangs until released, like a name server that never answers.
    auto release = std::make_shared<std::promise<void>>();
    auto ended = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    std::future<void> workerEnded = ended->get_future();
    {
        DnsResolver resolver(network, [released, ended](const std::string&) {
            released.wait();
            DnsResult late;
            late.addresses.push_back(IpAddress::Loopback());
            ended->set_value();
            return late;
        });
        auto start = std::chrono::steady_clock::now();
        DnsResult result = resolver.Resolve("slow.example", 50ms);
        EXPECT_EQ(result.status.error, NetError::TimedOut);
        EXPECT_NE(result.status.message.find("slow.example"), std::string::npos);
        EXPECT_TRUE(result.addresses.empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    }
    // The resolver and the caller's result are gone; the worker finishes into its own state.
    release->set_value();
    EXPECT_EQ(workerEnded.wait_for(10s), std::future_status::ready);
}

TEST(DnsResolver, ThrowingLookupIsAFailure) {
    NetworkSwitch network;
    DnsResolver resolver(network,
                         [](const std::string&) -> DnsResult { throw std::runtime_error("no resolver"); });
    DnsResult result = resolver.Resolve("localhost", 10s);
    EXPECT_EQ(result.status.error, NetError::Failed);
    EXPECT_NE(result.status.message.find("no resolver"), std::string::npos);
}

}  // namespace
}  // namespace kiln
