#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace kiln::testing {

// Writes "label.Callback" to a shared journal for every callback, and runs an optional action in any of
// them, so a test can script "destroy yourself in Awake" and read back the order things happened in.
class Recorder : public Component {
public:
    using Journal = std::vector<std::string>;

    Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    std::map<std::string, std::function<void(Recorder&)>> actions;
    int value = 0;  // a field a creator sets after Instantiate

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const std::string& callback) {
        journal_->push_back(label_ + "." + callback);
        auto it = actions.find(callback);
        if (it != actions.end()) {
            auto action = it->second;
            action(*this);
        }
    }

    Journal* journal_;
    std::string label_;
};

}  // namespace kiln::testing
