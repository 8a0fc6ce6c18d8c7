/*
 * Reads the battery of whatever machine runs the test, so only the range can be checked, with -1
 * meaning unknown.
 */
#include <gtest/gtest.h>

#include "engine/platform/SdlPower.h"

namespace kiln::testing {
namespace {

TEST(SdlPowerTest, TheHostBatteryIsALevelOrUnknownAndHasNoThermalStatus) {
    SdlPower power;
    const BatteryReading reading = power.Battery();
    EXPECT_TRUE(reading.level == -1.0f || (reading.level >= 0 && reading.level <= 1)) << reading.level;
    EXPECT_FALSE(power.ThermalStatus());
}

}  // namespace
}  // namespace kiln::testing
