#pragma once

#include "phone/MascotSpeech.h"

namespace wispdeck {

// The mascot of the question whether to play the tutorial; the answers are the hub's.
class TutorialAskUI : public MascotSpeech {
public:
    TutorialAskUI() : MascotSpeech("Would you like to play the tutorial?") {}
};

}  // namespace wispdeck
