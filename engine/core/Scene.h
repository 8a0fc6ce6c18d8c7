#pragma once

#include <functional>
#include <string>
#include <utility>

namespace kiln {

class Engine;

// A loaded scene. Its objects live while it is loaded; a scene held by an asynchronous load is dormant:
// its objects get no callbacks, are not found and are not drawn until it is activated.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool dormant() const { return dormant_; }
    Engine& engine() const { return *engine_; }

private:
    friend class Engine;
    Engine* engine_;
    std::string name_;
    bool dormant_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace kiln
