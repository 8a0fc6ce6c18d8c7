#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace kiln::testing {

// A headless Engine for each test. Any Error, Assert or Exception that the test did not announce with
// ExpectLog or AllowLog fails it, and so does an announced ExpectLog that never came.
class KilnTest : public ::testing::Test {
protected:
    KilnTest();
    ~KilnTest() override;

    Engine& engine() { return *engine_; }
    // This message (kind and a piece of its text) must appear before the test ends.
    void ExpectLog(LogKind kind, std::string fragment);
    // This message may appear, any number of times.
    void AllowLog(LogKind kind, std::string fragment);
    bool Logged(std::string_view fragment) const;
    const std::vector<LogMessage>& messages() const { return messages_; }

    void RunFrames(int count, float frameTime = 1.0f / 60.0f);
    // Ends the Engine now (OnApplicationQuit, teardown), so a test can check what happened at the end.
    void EndEngine();

    void TearDown() override;

private:
    struct Expectation {
        LogKind kind;
        std::string fragment;
        bool required;
        bool seen = false;
    };
    void OnMessage(const LogMessage& message);

    std::unique_ptr<Engine> engine_;
    std::vector<LogMessage> messages_;
    std::vector<Expectation> expectations_;
    Connection heard_;
};

}  // namespace kiln::testing
