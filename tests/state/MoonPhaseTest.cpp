/*
 * Compares Julian dates, moon phases and the conversion between game ticks and UTC with fixed
 * values for known dates.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "state/GameTicks.h"
#include "state/MoonPhase.h"

namespace wispdeck {
namespace {

using namespace std::chrono;

sys_seconds At(year_month_day day, int hour = 0) {
    return sys_days(day) + hours(hour);
}

TEST(MoonPhase, JulianDaysOfKnownDates) {
    // Julian days begin at noon, so noon gives a whole number and midnight one ending in .5.
    EXPECT_DOUBLE_EQ(MoonPhase::GetJulianDate(At(2000y / January / 1, 12)), 2451545.0);
    EXPECT_DOUBLE_EQ(MoonPhase::GetJulianDate(At(2026y / December / 20)), 2461394.5);
    EXPECT_DOUBLE_EQ(MoonPhase::GetJulianDate(At(2024y / February / 29)), 2460369.5);
    EXPECT_DOUBLE_EQ(MoonPhase::GetJulianDate(At(2024y / March / 1)), 2460370.5);
}

TEST(MoonPhase, PhasesOfKnownDates) {
    EXPECT_NEAR(MoonPhase::GetPhase(At(2000y / January / 1, 12)), 0.908779, 1e-6);
    EXPECT_NEAR(MoonPhase::GetPhase(At(2026y / December / 20)), 0.568199, 1e-6);
    EXPECT_NEAR(MoonPhase::GetPhase(At(1900y / January / 1)), 0.933577, 1e-6);
    // The expected values here have four decimals, hence the wider tolerance.
    EXPECT_NEAR(MoonPhase::GetPhase(At(2024y / February / 29)), 0.7895, 1e-4);
    EXPECT_NEAR(MoonPhase::GetPhase(At(2024y / March / 1)), 0.8007, 1e-4);
}

TEST(MoonPhase, TheGameClockOriginIsNineteenHundred) {
    EXPECT_EQ(GameTicks::ToDate(0), At(1900y / January / 1));
    // 46,374 days of 864,000,000,000 ticks, so one tick is 100 nanoseconds.
    EXPECT_EQ(GameTicks::ToDate(40'067'136'000'000'000), At(2026y / December / 20));
    // A negative tick count rounds down to the second before the origin, not towards zero.
    EXPECT_EQ(GameTicks::ToDate(-1), At(1900y / January / 1) - seconds(1));
    EXPECT_EQ(GameTicks::FromUtc(time_point_cast<microseconds>(At(2026y / December / 20))),
              40'067'136'000'000'000);
}

}  // namespace
}  // namespace wispdeck
