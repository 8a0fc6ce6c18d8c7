#pragma once

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace wispdeck {

// What an input script can do to a run. The app implements it over the real engine services; tests use
// a recording fake. Points are engine screen pixels (y up); angles are degrees.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    virtual void RunFrame(float frameTime) = 0;
    virtual void Pause(double seconds) = 0;  // the device clocks move on, no frame runs
    virtual void SetSeed(int seed) = 0;
    // Losing focus cancels a touch that is down first.
    virtual void SetFocus(bool focused) = 0;
    virtual void SetSuspended(bool suspended) = 0;
    virtual int screenHeight() const = 0;

    virtual void TouchDown(glm::vec2 position) = 0;
    virtual void TouchMove(glm::vec2 position) = 0;
    virtual void TouchUp(glm::vec2 position) = 0;
    // The finger's touch ends without a release: nothing is clicked or dropped where it was.
    virtual void TouchCancel() = 0;
    // The centre of the first active UI element of that object name, in hierarchy order; nothing with the
    // reason when there is none, or its button is not interactable or disabled.
    virtual std::optional<glm::vec2> FindPressable(const std::string& name, std::string& why) = 0;
    // The centre of the first active button, in creation order, that reads `text` on itself or on a child
    // of its own (not one under a nested button); refused as FindPressable refuses.
    virtual std::optional<glm::vec2> FindPressableByText(const std::string& text, std::string& why) = 0;
    // Where the main camera shows the first active object of that name; nothing with the reason when there
    // is no such object or no main camera, or the object lies behind the camera.
    virtual std::optional<glm::vec2> FindTappableObject(const std::string& name, std::string& why) = 0;

    virtual void MovePhone(glm::vec3 offset) = 0;  // metres on the room's axes
    virtual void TurnPhone(float yaw,
                           float pitch) = 0;    // yaw about the room's up, pitch about the phone's right
    virtual void RollPhone(float degrees) = 0;  // about the phone's forward
    virtual void PlacePhone(glm::vec3 position, float yaw, float pitch) = 0;
    // The exact pose a recording wrote, as the hand held it (the tremor comes on top).
    virtual void PosePhone(glm::vec3 position, glm::quat rotation) = 0;
    virtual void SetTremor(bool on) = 0;

    virtual void SetPermission(const std::string& name, bool granted) = 0;
    virtual void SetNetwork(bool on) = 0;
    virtual void SetMicLevel(float level) = 0;
    virtual bool Screenshot(const std::string& file, std::string& why) = 0;
    // The phone's current screen id; nothing when the game registered no screen provider.
    virtual std::optional<std::string> CurrentScreen() = 0;
};

}  // namespace wispdeck
