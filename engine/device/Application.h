#pragma once

#include <string>
#include <utility>

#include "engine/core/Service.h"

namespace kiln {

class Engine;

// The application itself: its version text (the app's build number, handed in by the executable) and
// the way out of the run.
class Application : public Service {
public:
    Application(Engine& engine, std::string version) : engine_(engine), version_(std::move(version)) {}
    ServiceOrder order() const override { return ServiceOrder::Device; }

    const std::string& version() const { return version_; }
    // Ends the run after this frame: OnApplicationQuit, then the pending file writes are joined.
    void Quit();

private:
    Engine& engine_;
    std::string version_;
};

}  // namespace kiln
