/*
 * Runs through the four combinations of the settings flag and the simulated network switch, and
 * shows that the internet is reachable when both are on and not otherwise.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/Reachability.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

TEST(ReachabilityTest, TheInternetNeedsTheSettingAndTheSwitch) {
    struct Case {
        bool setting;
        bool switchOn;
        NetworkReachability expected;
    };
    const Case cases[] = {
        {true, true, NetworkReachability::ReachableViaLocalAreaNetwork},
        {true, false, NetworkReachability::NotReachable},
        {false, true, NetworkReachability::NotReachable},
        {false, false, NetworkReachability::NotReachable},
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.log().SetConsole(false);
        // The flag is set before the service is installed, because the network takes its starting
        // state from it.
        engine.settings().internetReachable = c.setting;
        Reachability& reachability = engine.Install(std::make_unique<Reachability>(engine));
        EXPECT_EQ(reachability.network().on(), c.setting)
            << "an unreachable setting starts with the network off";
        // With the flag off, turning the switch on changes nothing: false and true still gives
        // NotReachable.
        reachability.network().Set(c.switchOn);
        EXPECT_EQ(reachability.internetReachability(), c.expected) << c.setting << " " << c.switchOn;
        EXPECT_EQ(reachability.online(), c.expected != NetworkReachability::NotReachable);
    }
    EXPECT_EQ(NetworkReachabilityName(NetworkReachability::NotReachable), "NotReachable");
}

}  // namespace
}  // namespace kiln::testing
