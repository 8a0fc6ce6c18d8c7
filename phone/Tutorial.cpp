/*
 * Moves an index through the shared tutorial table and looks up the row it names, with null or
 * empty text when there is none.
 */
#include "phone/Tutorial.h"

namespace wispdeck {

void Tutorial::AdvanceTutorial() {
    if (!inTutorial) {
        return;
    }
    autoProgress = 0;
    speedingText = false;
    // The index may step past the last row; CurrentPhase then returns null.
    tutorialPhase += 1;
}

const Tutorial::TutorialPhase* Tutorial::CurrentPhase() {
    if (tutorialPhase < 0 || static_cast<std::size_t>(tutorialPhase) >= tutorial.size()) {
        return nullptr;
    }
    // Points into the vector, so it must not be kept across a change to the table.
    return &tutorial[static_cast<std::size_t>(tutorialPhase)];
}

std::string_view Tutorial::CurrentAction() {
    const TutorialPhase* phase = CurrentPhase();
    return phase == nullptr ? std::string_view() : std::string_view(phase->advanceAction);
}

void Tutorial::ResetForTests() {
    inTutorial = false;
    tutorialPhase = 0;
    tutorial.clear();
    currentChar = 0;
    speedingText = false;
    autoProgress = 0;
}

}  // namespace wispdeck
