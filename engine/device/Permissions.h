#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"

namespace kiln {

class Engine;

// Runtime permissions by name, as a phone asks for them. Every permission starts not granted. A request
// never waits: it is answered at the start of the next frame, by the last answer a script gave for that
// permission, or else by the platform settings (PlatformSettings::permissions, granted when absent).
class Permissions : public Service {
public:
    static constexpr std::string_view kRecordAudio = "android.permission.RECORD_AUDIO";
    static constexpr std::string_view kFineLocation = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr std::string_view kPostNotifications = "android.permission.POST_NOTIFICATIONS";
    static constexpr std::string_view kCamera = "android.permission.CAMERA";

    using Answer = std::function<void(const std::string& permission, bool granted)>;

    explicit Permissions(Engine& engine) : engine_(engine) {}

    bool HasUserAuthorizedPermission(std::string_view permission) const;
    // Asks; the answer comes at the next frame's start, with `answer` called then if given. Asking again
    // for a permission already granted is answered granted. An empty name is refused with an error.
    void RequestUserPermission(std::string_view permission, Answer answer = {});
    // What the player answers from now on (a script's grant or deny); it changes nothing already answered.
    void SetScriptAnswer(std::string_view permission, bool grant);
    // Back to the platform setting.
    void ClearScriptAnswer(std::string_view permission);
    int pendingCount() const { return static_cast<int>(pending_.size()); }

    ServiceOrder order() const override { return ServiceOrder::Device; }
    void BeginFrame() override;

private:
    struct Request {
        std::string permission;
        Answer answer;
    };
    bool Decide(const std::string& permission) const;

    Engine& engine_;
    std::set<std::string, std::less<>> granted_;
    std::map<std::string, bool, std::less<>> scriptAnswers_;
    std::vector<Request> pending_;
};

}  // namespace kiln
