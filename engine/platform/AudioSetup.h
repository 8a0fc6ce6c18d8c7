#pragma once

namespace kiln {

class AudioMixer;
class Engine;
class Microphone;
class SimulatedMicrophone;

enum class AudioBackend {
    Headless,  // the null output and the simulated microphone
    Sdl,       // the sound card and capture devices through SDL2
};

struct AudioServices {
    AudioMixer& mixer;
    Microphone& microphone;
    // The simulated microphone when that is what records (headless, or a desktop without any capture
    // device); null otherwise. Scripts set its loudness or give it a WAV file.
    SimulatedMicrophone* simulatedMicrophone;
};

// Installs the mixer and the microphone on the engine. The desktop falls back, with a line in the log, to
// the null output when SDL finds no sound card and to the simulated microphone when it finds no capture
// device, so the game runs the same on a machine without either.
AudioServices InstallAudio(Engine& engine, AudioBackend backend);

}  // namespace kiln
