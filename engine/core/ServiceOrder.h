#pragma once

namespace kiln {

// Where a service's hooks run within each stage of the frame, earliest first; services of the same order
// run in the order they were installed. Every service declares its own, so the frame does not depend on
// the order a program happens to install them in.
enum class ServiceOrder {
    Files,    // file tasks: their Shutdown joins pending writes first
    Touches,  // this frame's touches
    Sensors,  // sampling the phone, before anything reads it
    Device,   // permissions, application facts, links, reachability, gallery, the HTTP client
    Audio,    // the mixer and the microphone
    Physics,
    Render,     // the renderer and its resources
    Interface,  // the UI: routes touches, lays out, draws over what the renderer drew
    Tracking,   // the AR session: reads the phone's pose the sensors sampled
    Game,       // the program's own services
};

}  // namespace kiln
