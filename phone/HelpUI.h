#pragma once

#include "phone/MascotSpeech.h"

namespace wispdeck {

// The help screen's mascot.
class HelpUI : public MascotSpeech {
public:
    HelpUI() : MascotSpeech("How may I assist you?") {}
};

}  // namespace wispdeck
