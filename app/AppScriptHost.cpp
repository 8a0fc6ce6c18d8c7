/*
 * Applies the inputs of a script or window to the engine's services and, with a recorder set,
 * writes them to the recording. Each frame goes through RunFrame, which pumps the window's input,
 * records the phone's pose and then runs the frame callback. Touch calls share the touching_ flag,
 * which drops steps that don't fit the finger's state. The Find methods turn a name or a label
 * into a screen point, or give the reason why there is none. Services are looked up on each call,
 * and a missing one makes the input a no-op or yields a reason.
 */
#include "app/AppScriptHost.h"

#include "app/PhoneMotion.h"
#include "app/ScriptRecorder.h"
#include "scenes/ScreenIdService.h"

#include <fmt/format.h>

#include "engine/audio/SimulatedMicrophone.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/device/Permissions.h"
#include "engine/device/Reachability.h"
#include "engine/input/DeviceSensors.h"
#include "engine/input/TouchInput.h"
#include "engine/io/Files.h"
#include "engine/math/FloatText.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace wispdeck {

namespace {
// Scripts drive one finger.
constexpr int kFinger = 0;

// Why a press on this element is refused; "" when it is taken. Both writers of a button must allow the
// press: its gate's interactable flag and the component's own enabled flag, which the screens' rules drive.
std::string Refusal(const kiln::ui::Selectable* selectable) {
    // An element without a Selectable has nothing that could refuse the press, so it is accepted.
    if (selectable == nullptr) {
        return "";
    }
    if (!selectable->IsInteractable()) {
        return "it is not interactable";
    }
    if (!selectable->enabled()) {
        return "its button is disabled";
    }
    return "";
}

// A shown text on the button's object or below it that no nearer button claims (a row's own button is
// not read by the row).
bool ReadsText(const kiln::ui::Button& button, const std::string& text) {
    for (const kiln::ui::Text* label : button.gameObject().GetComponentsInChildren<kiln::ui::Text>()) {
        // The text must match in full. The last condition compares the label's nearest Button
        // above it with this one, so for a row holding its own "Delete" button, the row itself
        // doesn't match "Delete".
        if (label->enabled() && label->text() == text &&
            label->gameObject().GetComponentInParent<kiln::ui::Button>() == &button) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The engine, the microphone and any recorder set later are held without ownership and must
// outlive the host. The frame callback must be callable, since RunFrame calls it without a test;
// the input callback may stay empty.
AppScriptHost::AppScriptHost(kiln::Engine& engine, std::function<void(float)> frame,
                             std::filesystem::path outFolder, kiln::SimulatedMicrophone* microphone)
    : engine_(engine), frame_(std::move(frame)), outFolder_(std::move(outFolder)), microphone_(microphone) {}

void AppScriptHost::RunFrame(float frameTime) {
    // Input comes first, so that touches and phone movement from the window land in the recording
    // ahead of the frame they affect, and the pose read below already includes them.
    if (input_) {
        input_(frameTime);
    }
    if (recorder_ != nullptr) {
        if (auto* sensors = engine_.FindService<kiln::DeviceSensors>()) {
            recorder_->Frame(frameTime, sensors->phone().position(), sensors->phone().heldRotation());
        }
    }
    frame_(frameTime);
}

void AppScriptHost::Pause(double seconds) {
    // Moves the engine's clock without running a frame. Seconds become whole nanoseconds, with any
    // smaller part cut off: 0.25 gives 250,000,000.
    engine_.clock().Advance(std::chrono::nanoseconds(static_cast<std::int64_t>(seconds * 1e9)));
}

void AppScriptHost::SetSeed(int seed) {
    engine_.random().InitState(seed);
}

void AppScriptHost::SetFocus(bool focused) {
    // A phone that loses focus mid-touch never sees the finger lift: the touch is cancelled, so nothing
    // is released where the finger last was.
    if (!focused) {
        // Done before the focus change is recorded and applied, so a replay meets the cancel and
        // the focus loss in the same order. Without a touch down it does nothing.
        TouchCancel();
    }
    if (recorder_ != nullptr) {
        recorder_->Focus(focused);
    }
    engine_.SetApplicationFocus(focused);
}

void AppScriptHost::SetSuspended(bool suspended) {
    if (recorder_ != nullptr) {
        recorder_->Action(suspended ? "suspend on" : "suspend off");
    }
    engine_.SetApplicationPause(suspended);
}

int AppScriptHost::screenHeight() const {
    return engine_.screen().height();
}

// Without a recorder the position passes through unchanged. With one, callers must apply the
// returned point instead of their own, or the run could drift from its replay.
glm::vec2 AppScriptHost::Recorded(std::string_view step, glm::vec2 position) {
    return recorder_ != nullptr ? recorder_->Touch(step, position, engine_.screen().height()) : position;
}

void AppScriptHost::TouchDown(glm::vec2 position) {
    if (touching_) {
        return;
    }
    // The flag and the recording change even if there is no touch service, so the steps that
    // follow are still judged against the same finger state.
    touching_ = true;
    const glm::vec2 at = Recorded("down", position);
    if (auto* touches = engine_.FindService<kiln::TouchInput>()) {
        touches->Press(kFinger, at);
    }
}

void AppScriptHost::TouchMove(glm::vec2 position) {
    if (!touching_) {
        return;
    }
    const glm::vec2 at = Recorded("move", position);
    if (auto* touches = engine_.FindService<kiln::TouchInput>()) {
        touches->Move(kFinger, at);
    }
}

void AppScriptHost::TouchUp(glm::vec2 position) {
    if (!touching_) {
        return;
    }
    // Cleared first, so a second up or a late move is dropped until the next press.
    touching_ = false;
    const glm::vec2 at = Recorded("up", position);
    if (auto* touches = engine_.FindService<kiln::TouchInput>()) {
        touches->Release(kFinger, at);
    }
}

void AppScriptHost::TouchCancel() {
    if (!touching_) {
        return;
    }
    // After a cancel the finger counts as lifted: a later TouchUp does nothing, so it can't turn
    // the cancelled touch into a release.
    touching_ = false;
    if (recorder_ != nullptr) {
        recorder_->Action("touch cancel");
    }
    if (auto* touches = engine_.FindService<kiln::TouchInput>()) {
        touches->Cancel(kFinger);
    }
}

// The first object with this name that has a screen rectangle decides the result. If it refuses
// the press, the search ends with that reason, even if a later object of the same name would take
// it. On success why is left empty and the centre of the rectangle is returned.
std::optional<glm::vec2> AppScriptHost::FindPressable(const std::string& name, std::string& why) {
    for (kiln::RectTransform* rect : engine_.FindObjectsOfType<kiln::RectTransform>()) {
        if (rect->gameObject().name() != name) {
            continue;
        }
        kiln::Rect onScreen;
        if (!kiln::ui::UiSystem::ScreenRectOf(*rect, onScreen)) {
            continue;  // not under a canvas: no UI element
        }
        // Looks at the object itself, not at its parents, so a label inside a disabled button
        // isn't refused on the button's account.
        why = Refusal(rect->gameObject().GetComponent<kiln::ui::Selectable>());
        if (!why.empty()) {
            return std::nullopt;
        }
        return onScreen.center();
    }
    why = "no active UI element has that name";
    return std::nullopt;
}

// Works like FindPressable but starts from the buttons and matches what they show. Here too the
// first match with a screen rectangle settles the answer, so when two buttons read the same text,
// a disabled first one gives a refusal.
std::optional<glm::vec2> AppScriptHost::FindPressableByText(const std::string& text, std::string& why) {
    for (kiln::ui::Button* button : engine_.FindObjectsOfType<kiln::ui::Button>()) {
        // ScreenRectOf needs a RectTransform; a button placed on another kind of transform is
        // passed over.
        auto* rect = dynamic_cast<kiln::RectTransform*>(&button->transform());
        if (rect == nullptr || !ReadsText(*button, text)) {
            continue;
        }
        kiln::Rect onScreen;
        if (!kiln::ui::UiSystem::ScreenRectOf(*rect, onScreen)) {
            continue;
        }
        why = Refusal(button);
        if (!why.empty()) {
            return std::nullopt;
        }
        return onScreen.center();
    }
    why = "no active button reads that text";
    return std::nullopt;
}

// For objects in the room rather than on a canvas: the object's position is projected through the
// main camera. The point is where its transform lies, not the middle of its visible shape, and it
// isn't clipped to the screen size.
std::optional<glm::vec2> AppScriptHost::FindTappableObject(const std::string& name, std::string& why) {
    const kiln::GameObject* object = engine_.Find(name);
    if (object == nullptr) {
        why = "no active object has that name";
        return std::nullopt;
    }
    const auto* renderer = engine_.FindService<kiln::Renderer>();
    const kiln::Camera* camera = renderer != nullptr ? renderer->mainCamera() : nullptr;
    if (camera == nullptr) {
        why = "there is no main camera";
        return std::nullopt;
    }
    const glm::vec3 onScreen = camera->WorldToScreenPoint(object->transform().position());
    // A point behind the camera projects mirrored onto the screen: tapping it would hit something else.
    if (!(onScreen.z > 0)) {
        why = "it lies behind the camera";
        return std::nullopt;
    }
    return glm::vec2(onScreen.x, onScreen.y);
}

// The calls that move, turn, roll, walk, place or pose the phone write nothing to the recording
// themselves. RunFrame records the resulting position and held rotation once a frame, so several
// moves before one frame end up as a single pose.
void AppScriptHost::MovePhone(glm::vec3 offset) {
    if (auto* sensors = engine_.FindService<kiln::DeviceSensors>()) {
        PhoneMotion::Move(sensors->phone(), offset);
    }
}

void AppScriptHost::TurnPhone(float yaw, float pitch) {
    if (auto* sensors = engine_.FindService<kiln::DeviceSensors>()) {
        PhoneMotion::Turn(sensors->phone(), yaw, pitch);
    }
}

void AppScriptHost::RollPhone(float degrees) {
    if (auto* sensors = engine_.FindService<kiln::DeviceSensors>()) {
        PhoneMotion::Roll(sensors->phone(), degrees);
    }
}

void AppScriptHost::WalkPhone(float forward, float right, float up) {
    if (auto* sensors = engine_.FindService<kiln::DeviceSensors>()) {
        PhoneMotion::Walk(sensors->phone(), forward, right, up);
    }
}

void AppScriptHost::PlacePhone(glm::vec3 position, float yaw, float pitch) {
    if (auto* sensors = engine_.FindService<kiln::DeviceSensors>()) {
        PhoneMotion::Place(sensors->phone(), position, yaw, pitch);
    }
}

void AppScriptHost::PosePhone(glm::vec3 position, glm::quat rotation) {
    if (auto* sensors = engine_.FindService<kiln::DeviceSensors>()) {
        sensors->phone().SetPose(position, rotation);
    }
}

void AppScriptHost::SetTremor(bool on) {
    if (recorder_ != nullptr) {
        // Tremor is a switch, not a pose, so it needs an action of its own in the recording.
        recorder_->Action(on ? "tremor on" : "tremor off");
    }
    if (auto* sensors = engine_.FindService<kiln::DeviceSensors>()) {
        sensors->phone().SetTremor(on);
    }
}

void AppScriptHost::SetPermission(const std::string& name, bool granted) {
    if (recorder_ != nullptr) {
        // The text has to be what a script would contain: name "camera" with granted true gives
        // "permission camera grant".
        recorder_->Action(fmt::format("permission {} {}", name, granted ? "grant" : "deny"));
    }
    if (auto* permissions = engine_.FindService<kiln::Permissions>()) {
        permissions->SetScriptAnswer(name, granted);
    }
}

void AppScriptHost::SetNetwork(bool on) {
    if (recorder_ != nullptr) {
        recorder_->Action(on ? "network on" : "network off");
    }
    if (auto* reachability = engine_.FindService<kiln::Reachability>()) {
        reachability->network().Set(on);
    }
}

void AppScriptHost::SetMicLevel(float level) {
    if (recorder_ != nullptr) {
        // Recorded even when there is no simulated microphone to set, so the script line isn't
        // lost.
        recorder_->Action("mic " + kiln::FormatFloat(level));
    }
    if (microphone_ != nullptr) {
        microphone_->SetPeakLevel(level);
    }
}

// Static, so that GameRun's periodic screenshots can use it without a host. Whichever step fails
// leaves its reason in why.
bool AppScriptHost::WriteScreenshot(kiln::Engine& engine, const std::filesystem::path& path,
                                    std::string& why) {
    const auto* renderer = engine.FindService<kiln::Renderer>();
    if (renderer == nullptr || renderer->screenImage().empty()) {
        why = "nothing has been drawn yet";
        return false;
    }
    // An empty result means the encoding failed. Encoding comes before the folder is made, so such
    // a failure leaves no new folder behind.
    std::vector<std::uint8_t> png = kiln::PngCodec::Encode(renderer->screenImage(), false, why);
    if (png.empty()) {
        return false;
    }
    // A bare file name such as "shot.png" has no parent folder to create.
    if (path.has_parent_path()) {
        if (kiln::FileStatus made = kiln::Files::CreateFolder(path.parent_path()); !made) {
            why = made.message;
            return false;
        }
    }
    if (kiln::FileStatus written = kiln::Files::WriteBytes(path, png); !written) {
        why = written.message;
        return false;
    }
    return true;
}

bool AppScriptHost::Screenshot(const std::string& file, std::string& why) {
    const std::filesystem::path relative(file);
    // The name is normalised before the check, so "a/../shot.png" becomes "shot.png" and passes,
    // while "a/../../shot.png" becomes "../shot.png" and is refused.
    if (relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) {
        why = "screenshot names stay inside --out";
        return false;
    }
    return WriteScreenshot(engine_, outFolder_ / relative, why);
}

std::optional<std::string> AppScriptHost::CurrentScreen() {
    const auto* screens = engine_.FindService<ScreenIdService>();
    // A missing service gives the same answer as a service that has no current screen: nullopt.
    return screens != nullptr ? screens->Current() : std::nullopt;
}

}  // namespace wispdeck
