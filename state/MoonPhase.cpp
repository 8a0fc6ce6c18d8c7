/*
 * Turns a UTC time into a Julian Day, then into centuries from noon on 2000-01-01, and evaluates
 * angle polynomials at that point. The angles stay in degrees until Radians converts them for a
 * sine or cosine.
 */
#include "state/MoonPhase.h"

#include <cmath>
#include <numbers>

namespace wispdeck {

namespace {

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

double MoonPhase::GetJulianDate(std::chrono::sys_seconds date) {
    using namespace std::chrono;
    const sys_days day = floor<days>(date);
    const year_month_day calendar(day);
    const hh_mm_ss<seconds> clock(date - day);
    double y = static_cast<int>(calendar.year());
    double mo = static_cast<unsigned>(calendar.month());
    const double d = static_cast<unsigned>(calendar.day());
    const double h = static_cast<double>(clock.hours().count());
    const double mi = static_cast<double>(clock.minutes().count());
    const double s = static_cast<double>(clock.seconds().count());
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (mo < 3) {
        y -= 1;
        mo += 12;
    }
    const double a = std::floor(y / 100);
    const double b = 2 - a + std::floor(a * 0.25);
    // For 2000-01-01 12:00, y is 1999, mo is 13 and b is -13: 2452653 + 428 + 1 - 13 - 1524.5 +
    // 0.5 = 2451545, the value GetPhase subtracts.
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (mo + 1)) + d + b - 1524.5 +
           ((s / 60 + mi) / 60 + h) / 24;
}

double MoonPhase::GetPhase(std::chrono::sys_seconds date) {
    const double t = (GetJulianDate(date) - 2451545.0) / 36525.0;
    const double t2 = std::pow(t, 2);
    const double t3 = std::pow(t, 3);
    const double t4 = std::pow(t, 4);
    const double f = std::fmod(
        93.2720993 + 483202.0175273 * t - 0.0034029 * t2 - t3 / 3526000.0 + t4 / 863310000.0, 360.0);
    const double l0 = std::fmod(280.46645 + 36000.76983 * t + 0.0003032 * t2, 360.0);
    const double m = std::fmod(357.5291 + 35999.0503 * t - 0.0001559 * t2 - 0.00000048 * t3, 360.0);
    const double omega = 125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000.0;
    const double bracket = l0 + 1.915 * std::sin(Radians(m)) + 0.02 * std::sin(Radians(2 * m)) -
                           0.000024 * std::sin(Radians(2 * f)) - 0.000319 * std::sin(Radians(f)) - omega;
    const double angle = 0.000011 * std::cos(Radians(2 * f)) + 0.002443 * std::cos(Radians(f)) + bracket;
    // Angles 180 degrees apart give the same result: 0 and 180 give 1, 90 gives 0. A negative
    // remainder from fmod has the same cosine.
    return std::abs(std::cos(Radians(std::fmod(angle, 360.0))));
}

}  // namespace wispdeck
