/*
 * Turns SDL's power state into a BatteryReading and repeats the last one for calls less than 1000
 * ms after it was taken.
 */
#include "engine/platform/SdlPower.h"

#include <SDL2/SDL_power.h>
#include <SDL2/SDL_timer.h>

namespace kiln {

BatteryReading SdlPower::Battery() {
    const std::uint64_t now = SDL_GetTicks64();
    // Without read_, a first call within SDL's first second would return the unfilled last_, since
    // readAt_ starts at 0.
    if (read_ && now - readAt_ < 1000) {
        return last_;
    }
    read_ = true;
    readAt_ = now;
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    BatteryReading reading;
    switch (state) {
        case SDL_POWERSTATE_ON_BATTERY:
            reading.status = BatteryStatus::Discharging;
            break;
        case SDL_POWERSTATE_CHARGING:
            reading.status = BatteryStatus::Charging;
            break;
        case SDL_POWERSTATE_CHARGED:
            reading.status = BatteryStatus::Full;
            break;
        default:
            reading.status = BatteryStatus::Unknown;
            break;
    }
    // 57 percent becomes 0.57; -1 stands for no battery or an unknown level.
    reading.level =
        state != SDL_POWERSTATE_NO_BATTERY && percent >= 0 ? static_cast<float>(percent) / 100.0f : -1.0f;
    last_ = reading;
    return reading;
}

}  // namespace kiln
