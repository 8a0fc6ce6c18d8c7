#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/DnsResolver.h"

namespace kiln {
class Clock;
class Engine;
class Log;
struct PlatformSettings;
}  // namespace kiln

namespace wispdeck {

class NtpClient;
class SaveManager;

// The game clock: a network time plus the device's elapsed time since it was taken, in game-clock ticks
// (see GameTicks). Static, as every long timer of the game reads it; the component that owns it binds
// the engine's device clock, log and network-time settings when it wakes and advances the clock each
// frame.
class TimeManager : public kiln::Component {
public:
    // A gap longer than this between two steps (or a device clock set backwards) asks for a new exchange.
    static constexpr std::int64_t kGapTicks = 30'000'000;
    // After a failed exchange the clock's own step waits this long before it tries again.
    static constexpr std::chrono::seconds kRetryWait{30};

    static inline std::int64_t ntpTimeStart = 0;
    static inline std::int64_t ticksPassed = 0;
    static inline std::int64_t prevTime = 0;
    static inline bool validTime = false;

    bool prevValid = false;
    kiln::Ref<SaveManager> saveScript;  // the save manager on the same object unless set

    // Outside the tutorial the network base plus the elapsed ticks (callers needing a network time test
    // validTime first); in the tutorial the device's own UTC time.
    static std::int64_t GetTime();
    // One blocking exchange with the network-time server; true when it gave a time.
    static bool SetTime();
    // "1d 2h 3m 4s ": a part when at least 1 (days) or when at least 1 or includeNones (the others).
    static std::string GetTimeStringFromTicks(std::int64_t ticks, bool includeNones);
    // The device's current UTC time in game-clock ticks.
    static std::int64_t DeviceTicks();

    // Binds the engine's clock, log and settings to the static clock. A lookup may stand in for the
    // system's host-name lookup.
    static void Bind(kiln::Engine& engine,
                     kiln::DnsResolver::Lookup lookup = kiln::DnsResolver::SystemLookup);
    static void Unbind();
    static bool bound();
    // Every static back to its start value, unbound.
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;
    void Update() override { Step(); }
    // The per-frame step: notices a lost network time, advances the clock, resynchronises after a gap.
    void Step();
};

}  // namespace wispdeck
