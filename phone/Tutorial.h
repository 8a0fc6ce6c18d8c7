#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace kiln {
class AudioClip;
}

namespace wispdeck {

// The guided tutorial's shared state. Static, as the whole game reads it; it lives for the run and is
// never saved.
class Tutorial {
public:
    // One step of the tutorial's table.
    struct TutorialPhase {
        std::string captionText;
        float textTime = 0;  // seconds of typing per character
        kiln::Ref<kiln::AudioClip> voice;
        std::string advanceAction;  // the key of what ends the step; "auto" ends after a reading delay
        glm::vec3 moveWindowTo{0};  // zero: the window stays where it is
        glm::vec3 moveMouseTo{0};   // zero: no fixed cursor target
        std::string mouseFollow;    // key of the object the cursor follows; empty for none
        std::int32_t moneyChange = 0;

        TutorialPhase() = default;
        TutorialPhase(std::string captionText_, float textTime_, kiln::Ref<kiln::AudioClip> voice_,
                      std::string advanceAction_, glm::vec3 moveWindowTo_, glm::vec3 moveMouseTo_,
                      std::string mouseFollow_, std::int32_t moneyChange_)
            : captionText(std::move(captionText_)),
              textTime(textTime_),
              voice(std::move(voice_)),
              advanceAction(std::move(advanceAction_)),
              moveWindowTo(moveWindowTo_),
              moveMouseTo(moveMouseTo_),
              mouseFollow(std::move(mouseFollow_)),
              moneyChange(moneyChange_) {}
    };

    static inline bool inTutorial = false;
    static inline std::int32_t tutorialPhase = 0;
    static inline std::vector<TutorialPhase> tutorial;
    static inline std::int32_t currentChar = 0;
    static inline bool speedingText = false;
    static inline float autoProgress = 0;

    // Inside the tutorial: the next step, with fast typing and the reading delay cleared. Outside it
    // nothing changes.
    static void AdvanceTutorial();

    // The current step, or null when tutorialPhase names no row of the table (before the table is built,
    // or past its end).
    static const TutorialPhase* CurrentPhase();
    // The current step's action key; empty when there is no current step.
    static std::string_view CurrentAction();

    // Puts every field back to its start value, for tests.
    static void ResetForTests();
};

}  // namespace wispdeck
