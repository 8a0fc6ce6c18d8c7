/*
 * Keeps the game's time as a network time plus the device time that has passed since it was
 * fetched. SetTime asks the server and sets the base, Step adds the device clock's progress, and
 * GetTime returns the sum. When the device clock leaps ahead or runs backwards, its progress is
 * not counted and the server is asked again. The time fields and the binding are shared by the
 * whole process, and Bind must come before SetTime can succeed.
 */
#include "state/TimeManager.h"

#include "engine/core/Engine.h"
#include "engine/device/Reachability.h"
#include "engine/net/NetworkSwitch.h"
#include "phone/MainUI.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "state/GameTicks.h"
#include "state/NtpClient.h"
#include "state/SaveManager.h"

namespace wispdeck {

namespace {

struct Binding {
    const kiln::Engine* engine = nullptr;
    kiln::Clock* clock = nullptr;
    kiln::Log* log = nullptr;
    const kiln::PlatformSettings* settings = nullptr;
    // The run's network switch when the device services are installed (scripts turn it off), else one
    // that stays on.
    kiln::NetworkSwitch alwaysOn;
    // Declared after alwaysOn and so destroyed before it; the client may have been built with that
    // switch.
    std::unique_ptr<NtpClient> client;
    std::optional<std::chrono::nanoseconds> lastFailure;  // monotonic time of the last failed exchange
};

Binding& Bound() {
    static Binding binding;
    return binding;
}

}  // namespace

// Falls back to the system clock when no engine is bound, so it can be called at any time.
std::int64_t TimeManager::DeviceTicks() {
    const Binding& binding = Bound();
    if (binding.clock != nullptr) {
        return GameTicks::FromUtc(binding.clock->UtcNow());
    }
    return GameTicks::FromUtc(
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
}

// The tutorial runs on the device clock alone and needs no network time.
std::int64_t TimeManager::GetTime() {
    if (Tutorial::inTutorial) {
        return DeviceTicks();
    }
    return ntpTimeStart + ticksPassed;
}

bool TimeManager::SetTime() {
    Binding& binding = Bound();
    NtpClient::Result result;
    if (binding.client == nullptr || binding.settings == nullptr) {
        result.error = "the clock is bound to no engine";
    } else {
        result = binding.client->Query(binding.settings->ntpHost, binding.settings->ntpPort);
    }
    if (!result.ok) {
        if (binding.log != nullptr) {
            binding.log->Warning("Could not get NTP time");
            binding.log->Warning("TimeManager.SetTime: {}", result.error);
        }
        if (binding.clock != nullptr) {
            binding.lastFailure = binding.clock->Monotonic();
        }
        // A failed query makes the time invalid, except in the tutorial. prevTime stays untouched,
        // so Step still sees the same gap and can try again.
        validTime = Tutorial::inTutorial;
        return false;
    }
    ntpTimeStart = result.ticks;
    ticksPassed = 0;
    // Read after the query has returned, so the time spent waiting for the server is not added to
    // ticksPassed as well.
    prevTime = DeviceTicks();
    validTime = true;
    binding.lastFailure.reset();
    return true;
}

// With 3600 seconds the result is "1h ", or "1h 0m 0s " with includeNones. Days are left out below
// one in both cases, each part ends in a space, and less than a second gives an empty text without
// includeNones.
std::string TimeManager::GetTimeStringFromTicks(std::int64_t ticks, bool includeNones) {
    const auto days = static_cast<std::int32_t>(ticks / GameTicks::kPerDay);
    const auto hours = static_cast<std::int32_t>((ticks % GameTicks::kPerDay) / GameTicks::kPerHour);
    const auto minutes = static_cast<std::int32_t>((ticks % GameTicks::kPerHour) / GameTicks::kPerMinute);
    const auto seconds = static_cast<std::int32_t>((ticks % GameTicks::kPerMinute) / GameTicks::kPerSecond);
    std::string text;
    if (days >= 1) {
        text += std::to_string(days) + "d ";
    }
    if (hours >= 1 || includeNones) {
        text += std::to_string(hours) + "h ";
    }
    if (minutes >= 1 || includeNones) {
        text += std::to_string(minutes) + "m ";
    }
    if (seconds >= 1 || includeNones) {
        text += std::to_string(seconds) + "s ";
    }
    return text;
}

void TimeManager::Bind(kiln::Engine& engine, kiln::DnsResolver::Lookup lookup) {
    Binding& binding = Bound();
    binding.engine = &engine;
    binding.clock = &engine.clock();
    binding.log = &engine.log();
    binding.settings = &engine.settings();
    const kiln::Reachability* reachability = engine.FindService<kiln::Reachability>();
    binding.client = std::make_unique<NtpClient>(
        reachability != nullptr ? reachability->network() : binding.alwaysOn, std::move(lookup));
    binding.lastFailure.reset();
}

void TimeManager::Unbind() {
    Binding& binding = Bound();
    binding.engine = nullptr;
    binding.clock = nullptr;
    binding.log = nullptr;
    binding.settings = nullptr;
    binding.client.reset();
    binding.lastFailure.reset();
}

bool TimeManager::bound() {
    return Bound().engine != nullptr;
}

void TimeManager::ResetForTests() {
    Unbind();
    ntpTimeStart = 0;
    ticksPassed = 0;
    prevTime = 0;
    validTime = false;
}

void TimeManager::Awake() {
    Bind(engine());
    if (!saveScript) {
        saveScript = GetComponent<SaveManager>();
    }
}

void TimeManager::OnDestroy() {
    // Leaves the binding alone if another engine has bound itself in the meantime.
    if (Bound().engine == &engine()) {
        Unbind();
    }
}

void TimeManager::Step() {
    // Acts on the change, not on the state, so the phone goes back to its default menu once when
    // the time becomes invalid and not on every step.
    if (validTime != prevValid) {
        if (!validTime) {
            SaveManager* save = saveScript.get();
            Controller* hub = save != nullptr ? save->controlScript.get() : nullptr;
            MainUI* phone = hub != nullptr ? hub->mainUI.get() : nullptr;
            if (phone != nullptr) {
                phone->SetCurrentMenu("default");
            }
        }
        prevValid = validTime;
    }
    if (!validTime) {
        return;
    }
    if (SaveManager* save = saveScript.get()) {
        save->gameData.lastValidTime = ntpTimeStart;
    }
    const std::int64_t now = DeviceTicks();
    // Either the clock jumped beyond kGapTicks or it went back. Adding such a difference would let
    // a changed device clock move the game's time.
    if (now > prevTime + kGapTicks || now < prevTime) {
        const Binding& binding = Bound();
        // Measured on the monotonic clock, which a change to the device's date does not affect.
        // This wait matters in the tutorial, where a failed query leaves validTime true and the
        // gap would otherwise cause a query on each step.
        const bool waiting = binding.lastFailure && binding.clock != nullptr &&
                             binding.clock->Monotonic() - *binding.lastFailure < kRetryWait;
        if (!waiting) {
            SetTime();
        }
        return;
    }
    ticksPassed += now - prevTime;
    prevTime = now;
}

}  // namespace wispdeck
