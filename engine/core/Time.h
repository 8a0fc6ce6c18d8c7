#pragma once

#include <cstdint>

namespace kiln {

// The frame clock the game reads. During the fixed steps deltaTime reads the fixed step, so code shared
// between Update and FixedUpdate moves by the right amount in both.
class Time {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float time() const { return inFixedStep_ ? fixedTime_ : time_; }
    float unscaledTime() const { return unscaledTime_; }
    float fixedTime() const { return fixedTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }

private:
    friend class Engine;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float time_ = 0;
    float unscaledTime_ = 0;
    float fixedTime_ = 0;
    double realtime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace kiln
