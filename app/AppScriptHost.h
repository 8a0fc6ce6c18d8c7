#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/ScriptHost.h"

namespace kiln {
class Engine;
class SimulatedMicrophone;
}  // namespace kiln

namespace wispdeck {
class ScriptRecorder;
}

namespace wispdeck {

// Every input of a real run, from a script or from the window, passes here: touches through the touch
// service, the phone through the simulated device, focus and suspension through the engine, permissions,
// network and microphone through their services, screenshots from the screen image. In record mode each
// input is written to the recording in the same call that applies it, as a replay will read it, so the
// recording and the run cannot differ.
class AppScriptHost : public ScriptHost {
public:
    // `frame` runs one whole frame of the run (the window also shows it); `microphone` is the simulated one
    // when that is what records, else null (mic lines then do nothing).
    AppScriptHost(kiln::Engine& engine, std::function<void(float)> frame, std::filesystem::path outFolder,
                  kiln::SimulatedMicrophone* microphone);

    void RunFrame(float frameTime) override;
    void Pause(double seconds) override;
    void SetSeed(int seed) override;
    void SetFocus(bool focused) override;
    void SetSuspended(bool suspended) override;
    int screenHeight() const override;

    void TouchDown(glm::vec2 position) override;
    void TouchMove(glm::vec2 position) override;
    void TouchUp(glm::vec2 position) override;
    void TouchCancel() override;
    std::optional<glm::vec2> FindPressable(const std::string& name, std::string& why) override;
    std::optional<glm::vec2> FindPressableByText(const std::string& text, std::string& why) override;
    std::optional<glm::vec2> FindTappableObject(const std::string& name, std::string& why) override;

    void MovePhone(glm::vec3 offset) override;
    void TurnPhone(float yaw, float pitch) override;
    void RollPhone(float degrees) override;
    void PlacePhone(glm::vec3 position, float yaw, float pitch) override;
    void PosePhone(glm::vec3 position, glm::quat rotation) override;
    void SetTremor(bool on) override;
    // Walking: forward and right along the floor where the phone faces, up along the room's up (metres).
    void WalkPhone(float forward, float right, float up);

    void SetPermission(const std::string& name, bool granted) override;
    void SetNetwork(bool on) override;
    void SetMicLevel(float level) override;
    bool Screenshot(const std::string& file, std::string& why) override;
    std::optional<std::string> CurrentScreen() override;

    // Record mode of a scripted window run: what the script does to the run goes into the recording too.
    void SetRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }
    // The window's inputs, taken at the start of every frame before the frame is recorded and run.
    void SetInput(std::function<void(float)> input) { input_ = std::move(input); }

    // Writes the screen image as a PNG; false with the reason.
    static bool WriteScreenshot(kiln::Engine& engine, const std::filesystem::path& path, std::string& why);

private:
    // Writes a touch step when recording; the point a replay will read, which is the one to apply.
    glm::vec2 Recorded(std::string_view step, glm::vec2 position);

    kiln::Engine& engine_;
    std::function<void(float)> frame_;
    std::function<void(float)> input_;
    std::filesystem::path outFolder_;
    kiln::SimulatedMicrophone* microphone_;
    ScriptRecorder* recorder_ = nullptr;
    // Scripts and the window drive one finger; a step that does not fit its state (a move with no touch
    // down, a second press) is neither applied nor recorded.
    bool touching_ = false;
};

}  // namespace wispdeck
