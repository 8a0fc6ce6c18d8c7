/*
 * Turns engine log messages into gtest failures. Each message that reaches OnMessage is stored and
 * matched against the expectations registered so far, so a test must announce a message before
 * causing it. Unannounced bad messages fail at once, while required ones still unseen are reported
 * in TearDown.
 */
#include "tests/support/KilnTest.h"

namespace kiln::testing {

KilnTest::KilnTest() : engine_(std::make_unique<Engine>()) {
    engine_->log().SetConsole(false);
    engine_->log().Subscribe([this](const LogMessage& message) { OnMessage(message); });
}

KilnTest::~KilnTest() = default;

void KilnTest::ExpectLog(LogKind kind, std::string fragment) {
    expectations_.push_back(Expectation{kind, std::move(fragment), true});
}

void KilnTest::AllowLog(LogKind kind, std::string fragment) {
    expectations_.push_back(Expectation{kind, std::move(fragment), false});
}

bool KilnTest::Logged(std::string_view fragment) const {
    for (const LogMessage& message : messages_) {
        if (message.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void KilnTest::OnMessage(const LogMessage& message) {
    messages_.push_back(message);
    bool announced = false;
    for (Expectation& expectation : expectations_) {
        if (expectation.kind == message.kind &&
            message.text.find(expectation.fragment) != std::string::npos) {
            // The loop goes on after a match: one message marks every expectation it fits, so it
            // meets two identical ExpectLog calls.
            expectation.seen = true;
            announced = true;
        }
    }
    const bool bad = message.kind == LogKind::Error || message.kind == LogKind::Exception ||
                     message.kind == LogKind::Assert;
    if (bad && !announced) {
        ADD_FAILURE() << "unexpected " << LogKindName(message.kind) << ": " << message.text;
    }
}

void KilnTest::RunFrames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) {
        engine_->Frame(frameTime);
    }
}

void KilnTest::EndEngine() {
    // Resetting twice is harmless, so TearDown may follow a test's own call, but engine() must not
    // be used afterwards.
    engine_.reset();
}

void KilnTest::TearDown() {
    // The engine ends before the check, so a message heard during its teardown still counts.
    EndEngine();
    for (const Expectation& expectation : expectations_) {
        if (expectation.required && !expectation.seen) {
            ADD_FAILURE() << "expected " << LogKindName(expectation.kind) << " containing \""
                          << expectation.fragment << "\" never came";
        }
    }
}

}  // namespace kiln::testing
