/*
 * Builds the phone's two mascot screens from one shared layout. Each builder makes the screen
 * object, adds its own speech component and passes that to Mascot, which creates the picture and
 * the bubble and stores references to them in it. After that the builders differ only in their
 * controls: help gets a close control, the tutorial question just its two answers.
 */
#include "scenes/PhoneScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "phone/HelpUI.h"
#include "phone/TutorialAskUI.h"
#include "scenes/PhoneArt.h"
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
void Mascot(kiln::GameObject& screen, MascotSpeech& speech) {
    kiln::GameObject& mascot = Panel(screen, "mascot", At({540, 1150}, {520, 520}), kMascotColor, "mascot_0");
    // Without the PhoneArt service the four frames stay unset. Sprite caches by name, so the
    // second screen built gets the same sprites as the first.
    if (auto* art = screen.engine().FindService<PhoneArt>()) {
        speech.glimmet1 = art->Sprite("mascot_0");
        speech.glimmet2 = art->Sprite("mascot_1");
        speech.glimmet3 = art->Sprite("mascot_2");
        speech.glimmet4 = art->Sprite("mascot_3");
    }
    speech.glimmetRender = mascot.GetComponent<kiln::ui::Image>();
    speech.glimmetRender->SetPreserveAspect(true);
    kiln::GameObject& bubble = Panel(screen, "bubble", At({540, 1800}, {900, 360}), kBubbleColor);
    // The text box is centred in the bubble, at half of 900 by 360, and leaves 30 units at either
    // side and 20 above and below. It starts out empty.
    kiln::ui::Text& text = Label(bubble, "speech", "", At({450, 180}, {840, 320}), 56);
    text.SetColor(kSpeechColor);
    speech.speechText = text;
}

}  // namespace

kiln::GameObject& BuildHelpScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                  const PhoneScreenRefs& refs) {
    kiln::GameObject& object = Screen(parent, "help", kMascotBackground);
    Mascot(object, object.AddComponent<HelpUI>());
    CloseControl(object, ShowMenu(refs, "default"));
    return object;
}

kiln::GameObject& BuildTutorialAskScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                         const PhoneScreenRefs& refs) {
    kiln::GameObject& object = Screen(parent, "tutorial-ask", kMascotBackground);
    Mascot(object, object.AddComponent<TutorialAskUI>());
    // The two answers mirror each other about x = 540: centres at 300 and 780 with a width of 420
    // leave a gap of 60 between them.
    PushButton(object, "TutorialYes", "Yes", At({300, 500}, {420, 160}), refs.launchTutorial);
    PushButton(object, "TutorialNo", "No", At({780, 500}, {420, 160}), refs.declineTutorial);
    return object;
}

}  // namespace wispdeck
