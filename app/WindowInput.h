#pragma once

#include <set>
#include <string>

#include "engine/platform/WindowPointer.h"

namespace kiln {
class Engine;
class Window;
}  // namespace kiln

namespace wispdeck {

class AppScriptHost;

// What the person does at the window, turned into the run's inputs. Every event goes through the host,
// which records and applies it in one step: the mouse as the one finger (in screen pixels), focus (a lost
// focus cancels a touch that is down), minimise as suspension, the keys and the right-button drag moving
// the phone. Only a resize (the pointer's scale), the close and F12's screenshot stay here.
class WindowInput {
public:
    WindowInput(kiln::Window& window, AppScriptHost& host, kiln::Engine& engine);

    // Takes the window's events since the last call, then moves the phone by the held keys for this frame.
    void Pump(float frameTime);
    // After a frame: the window turns with the game's screen orientation.
    void FollowScreen();
    bool closed() const { return closed_; }

private:
    void Screenshot();
    void MoveWithKeys(float seconds);

    kiln::Window& window_;
    AppScriptHost& host_;
    kiln::Engine& engine_;
    kiln::WindowPointer pointer_;
    std::set<std::string> held_;
    bool closed_ = false;
    int screenshots_ = 0;
};

}  // namespace wispdeck
