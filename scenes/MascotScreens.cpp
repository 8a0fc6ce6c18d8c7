#include "scenes/PhoneScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "phone/HelpUI.h"
#include "phone/TutorialAskUI.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {
namespace {

using namespace screen_widgets;

const kiln::Color kMascotBackground{0.07f, 0.12f, 0.16f, 1};
const kiln::Color kMascotColor{0.80f, 0.93f, 1.0f, 1};
const kiln::Color kBubbleColor{1, 1, 1, 1};
const kiln::Color kSpeechColor{0.05f, 0.05f, 0.08f, 1};

// The mascot's picture (its frames come with the phone art) and its speech bubble.
void Mascot(kiln::Scene& scene, kiln::GameObject& screen, MascotSpeech& speech) {
    kiln::GameObject& mascot = Panel(scene, screen, "mascot", {540, 1150}, {520, 520}, kMascotColor);
    speech.glimmetRender = mascot.GetComponent<kiln::ui::Image>();
    speech.glimmetRender->SetPreserveAspect(true);
    kiln::GameObject& bubble = Panel(scene, screen, "bubble", {540, 1800}, {900, 360}, kBubbleColor);
    kiln::ui::Text& text = Label(scene, bubble, "speech", "", {450, 180}, {840, 320}, 56);
    text.SetColor(kSpeechColor);
    speech.speechText = text;
}

}  // namespace

kiln::GameObject& BuildHelpScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs) {
    kiln::GameObject& object = Screen(scene, parent, "help", kMascotBackground);
    Mascot(scene, object, object.AddComponent<HelpUI>());
    CloseControl(scene, object, ShowMenu(refs, "default"));
    return object;
}

kiln::GameObject& BuildTutorialAskScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                         const PhoneScreenRefs& refs) {
    kiln::GameObject& object = Screen(scene, parent, "tutorial-ask", kMascotBackground);
    Mascot(scene, object, object.AddComponent<TutorialAskUI>());
    PushButton(scene, object, "TutorialYes", "Yes", {300, 500}, refs.launchTutorial, {420, 160});
    PushButton(scene, object, "TutorialNo", "No", {780, 500}, refs.declineTutorial, {420, 160});
    return object;
}

}  // namespace wispdeck
