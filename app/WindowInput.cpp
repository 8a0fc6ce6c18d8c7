/*
 * Feeds a person's mouse and keyboard into the run, once per frame. Pump handles the waiting
 * window events in order, then turns the keys still held into movement for the length of that
 * frame. FollowScreen belongs after the frame, when the game may have changed its screen size. The
 * pointer mapping depends on both window and screen size, so it is refreshed whenever either may
 * have changed.
 */
#include "app/WindowInput.h"

#include <fmt/format.h>

#include "app/AppScriptHost.h"
#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Window.h"

namespace wispdeck {

namespace {

// Held keys move the phone at a walker's pace; the arrows turn and tilt it.
constexpr float kWalkSpeed = 1.2f;   // m/s
constexpr float kLiftSpeed = 0.8f;   // m/s
constexpr float kTurnSpeed = 70.0f;  // degrees a second
constexpr float kTiltSpeed = 50.0f;
constexpr float kRollSpeed = 45.0f;
// A drag of 10 pixels turns the phone by 2 degrees, whatever the frame time.
constexpr float kLookPerPixel = 0.2f;  // degrees a pixel of right-button drag

}  // namespace

WindowInput::WindowInput(kiln::Window& window, AppScriptHost& host, kiln::Engine& engine)
    : window_(window),
      host_(host),
      engine_(engine),
      pointer_(window.width(), window.height(), engine.screen().width(), engine.screen().height()) {}

void WindowInput::Pump(float frameTime) {
    using Kind = kiln::WindowEvent::Kind;
    for (const kiln::WindowEvent& event : window_.Poll()) {
        switch (event.kind) {
            case Kind::Close:
                closed_ = true;
                break;
            case Kind::FocusGained:
                host_.SetFocus(true);
                break;
            case Kind::FocusLost:
                // A key let go while another window has the focus may send no KeyUp here; without
                // the clearing the phone would keep moving.
                held_.clear();
                host_.SetFocus(false);
                break;
            case Kind::Minimised:
                host_.SetSuspended(true);
                break;
            case Kind::Restored:
                host_.SetSuspended(false);
                break;
            case Kind::Resized:
                pointer_.SetWindowSize(event.width, event.height, engine_.screen().width(),
                                       engine_.screen().height());
                break;
            case Kind::PointerDown:
                host_.TouchDown(pointer_.ToScreen(event.x, event.y));
                break;
            case Kind::PointerMove:
                host_.TouchMove(pointer_.ToScreen(event.x, event.y));
                break;
            case Kind::PointerUp:
                host_.TouchUp(pointer_.ToScreen(event.x, event.y));
                break;
            case Kind::LookDrag:
                host_.TurnPhone(event.x * kLookPerPixel, event.y * kLookPerPixel);
                break;
            case Kind::KeyDown:
                held_.insert(event.key);
                if (event.key == "F12") {
                    Screenshot();
                }
                break;
            case Kind::KeyUp:
                held_.erase(event.key);
                break;
        }
    }
    // Runs after all events, so a key pressed in this batch already moves the phone, while one
    // both pressed and released in it does not.
    MoveWithKeys(frameTime);
}

void WindowInput::FollowScreen() {
    const bool landscapeScreen = engine_.screen().width() > engine_.screen().height();
    const bool landscapeWindow = window_.width() > window_.height();
    // Only the orientation is compared, and a square counts as not landscape. A 540 x 1200 window
    // facing a 1200 x 540 screen becomes 1200 x 540.
    if (landscapeScreen != landscapeWindow) {
        window_.Resize(window_.height(), window_.width());
    }
    pointer_.SetWindowSize(window_.width(), window_.height(), engine_.screen().width(),
                           engine_.screen().height());
}

void WindowInput::Screenshot() {
    const kiln::DataFolder data(engine_.settings());
    // Counted up before use, so the first name is screenshot_001.png; a failed attempt uses up its
    // number too.
    const std::string path = data.Join(fmt::format("screenshot_{:03}.png", ++screenshots_));
    std::string why;
    if (AppScriptHost::WriteScreenshot(engine_, path, why)) {
        engine_.log().Info("wispdeck: saved {}", path);
    } else {
        engine_.log().Warning("wispdeck: no screenshot: {}", why);
    }
}

// Scales each speed by the frame's length, so the pace does not depend on the frame rate: W held
// for 1/60 s walks 0.02 m. Opposite keys held together cancel out.
void WindowInput::MoveWithKeys(float seconds) {
    auto axis = [this](const char* positive, const char* negative) {
        return (held_.contains(positive) ? 1.0f : 0.0f) - (held_.contains(negative) ? 1.0f : 0.0f);
    };
    const float forward = axis("W", "S");
    const float right = axis("D", "A");
    const float up = axis("E", "Q");
    // With no movement the host is not called, so idle frames add nothing to what it records.
    if (forward != 0 || right != 0 || up != 0) {
        host_.WalkPhone(forward * kWalkSpeed * seconds, right * kWalkSpeed * seconds,
                        up * kLiftSpeed * seconds);
    }
    const float yaw = axis("Right", "Left") * kTurnSpeed * seconds;
    // Down gives a positive pitch, the same sign as a LookDrag downwards.
    const float pitch = axis("Down", "Up") * kTiltSpeed * seconds;
    if (yaw != 0 || pitch != 0) {
        host_.TurnPhone(yaw, pitch);
    }
    if (const float roll = axis("Z", "C") * kRollSpeed * seconds; roll != 0) {
        host_.RollPhone(roll);
    }
}

}  // namespace wispdeck
