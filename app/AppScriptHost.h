#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/ScriptHost.h"

namespace kiln {
class Engine;
class SimulatedMicrophone;
}  // namespace kiln

namespace wispdeck {
class ScriptRecorder;
}

namespace wispdeck {

// Input scripts acting on a real run: touches through the touch service, the phone through the simulated
// device, permissions, network and microphone through their services, screenshots from the screen image.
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
    int screenHeight() const override;

    void TouchDown(glm::vec2 position) override;
    void TouchMove(glm::vec2 position) override;
    void TouchUp(glm::vec2 position) override;
    std::optional<glm::vec2> FindPressable(const std::string& name, std::string& why) override;

    void MovePhone(glm::vec3 offset) override;
    void TurnPhone(float yaw, float pitch) override;
    void RollPhone(float degrees) override;
    void PlacePhone(glm::vec3 position, float yaw, float pitch) override;
    void PosePhone(glm::vec3 position, glm::quat rotation) override;
    void SetTremor(bool on) override;

    void SetPermission(const std::string& name, bool granted) override;
    void SetNetwork(bool on) override;
    void SetMicLevel(float level) override;
    bool Screenshot(const std::string& file, std::string& why) override;
    std::optional<std::string> CurrentScreen() override;

    // Record mode of a scripted window run: what the script does to the run goes into the recording too.
    void SetRecorder(ScriptRecorder* recorder) { recorder_ = recorder; }

    // Writes the screen image as a PNG; false with the reason.
    static bool WriteScreenshot(kiln::Engine& engine, const std::filesystem::path& path, std::string& why);

private:
    kiln::Engine& engine_;
    std::function<void(float)> frame_;
    std::filesystem::path outFolder_;
    kiln::SimulatedMicrophone* microphone_;
    ScriptRecorder* recorder_ = nullptr;
};

}  // namespace wispdeck
