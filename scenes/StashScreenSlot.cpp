/*
 * Builds an evidence slot, the button through which stash evidence is added, and the progress bar
 * that the slot shares with the stash tiles. BuildEvidenceSlot stacks preview, add picture, dots,
 * icon, bar and time text on one root, and stores references to them in the AddStashEvidenceButton
 * that also receives the click. Parts that depend on chosen evidence start hidden, while the add
 * picture starts visible.
 */
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "evidence/AddStashEvidenceButton.h"
#include "phone/ButtonBlocker.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/StashScreenParts.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

// The slot is laid out in a square of 100 units, the size its waveform is made for, and drawn larger.
constexpr float kSlotSide = 100;
// Positions and font sizes below are in the 100-unit square, so they appear three times as large:
// the slot covers 300 units of its parent, and the size 10 caption reads as 30.
constexpr float kSlotScale = 3;
constexpr kiln::Color kSlotColor{0.14f, 0.15f, 0.20f, 1};
constexpr kiln::Color kBarBack{0.05f, 0.05f, 0.07f, 1};
constexpr kiln::Color kBarFill{0.35f, 0.85f, 0.45f, 1};

// Pictures take no touch, so a press on one goes through to the slot's root, where the button is.
kiln::ui::Image& Picture(kiln::GameObject& parent, std::string name, const Place& place) {
    auto& image = Rect(parent, std::move(name), place).AddComponent<kiln::ui::Image>();
    image.SetRaycastTarget(false);
    return image;
}

// The add picture of an empty slot, over the cleared preview.
kiln::GameObject& AddPicture(kiln::GameObject& slot) {
    kiln::ui::Image& cover = Picture(slot, "add", Fill());
    cover.SetColor(kSlotColor);
    kiln::GameObject& add = cover.gameObject();
    // The plus and the caption are children of the cover, so showing or hiding the returned object
    // switches all three together.
    Label(add, "plus", "+", Anchored({0.5f, 0.5f}, {0, 8}, {80, 60}), 56);
    Label(add, "caption", "ADD EVIDENCE", Anchored({0.5f, 0}, {0, 16}, {90, 14}), 10);
    return add;
}

}  // namespace

kiln::ui::Slider& StashProgressBar(kiln::GameObject& parent, const Place& place) {
    kiln::GameObject& bar = Rect(parent, "upload", place);
    Picture(bar, "back", Fill()).SetColor(kBarBack);
    // The fill lies in its own area, and the slider is given the fill's rect to size by its value.
    // The back stays outside that area and keeps the full width.
    kiln::GameObject& area = Rect(bar, "fillArea", Fill());
    kiln::ui::Image& fill = Picture(area, "fill", Fill());
    fill.SetColor(kBarFill);
    auto& slider = bar.AddComponent<kiln::ui::Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(RectOf(fill.gameObject()));
    // This hides the back and the fill together. Whoever starts an analysis has to activate the
    // slider's object before the bar can be seen.
    bar.SetActive(false);
    return slider;
}

AddStashEvidenceButton& BuildEvidenceSlot(kiln::GameObject& parent, std::string name,
                                          const PhoneScreenRefs& refs) {
    kiln::Engine& engine = parent.engine();
    kiln::GameObject& root = Panel(parent, std::move(name), At({0, 0}, {kSlotSide, kSlotSide}), kSlotColor);
    root.transform().SetLocalScale({kSlotScale, kSlotScale, 1});
    auto& button = root.AddComponent<kiln::ui::Button>();
    auto& slot = root.AddComponent<AddStashEvidenceButton>();
    slot.uiScript = refs.mainUI;
    // Within the 100-unit square the preview is 90 by 82 and raised by 4, which leaves a wider
    // strip below it for the progress bar than above it.
    kiln::ui::Image& preview = Picture(root, "preview", Stretched({0, 0}, {1, 1}, {0, 4}, {-10, -18}));
    preview.SetPreserveAspect(true);
    slot.myImage = preview;
    slot.addImage = AddPicture(root);
    slot.dotsHolder = Rect(root, "dots", Fill());
    kiln::ui::Image& icon = Picture(root, "icon", Anchored({0, 1}, {12, -12}, {16, 16}));
    slot.myIcon = icon;
    icon.gameObject().SetActive(false);
    const EvidenceTypeIcons icons = LoadEvidenceTypeIcons(engine);
    slot.cameraIcon = icons.camera;
    slot.videoIcon = icons.video;
    slot.soundIcon = icons.sound;
    slot.dotPrefab = StashDotTemplate(engine);
    slot.uploadBar = StashProgressBar(root, Anchored({0.5f, 0}, {0, 7}, {84, 6}));
    kiln::ui::Text& time = Label(root, "uploadTime", "", Anchored({0.5f, 0}, {0, 18}, {90, 12}), 9);
    // The time text is a sibling of the bar, not its child, so it is hidden separately and must be
    // shown separately too.
    time.gameObject().SetActive(false);
    slot.uploadTime = time;

    button.onClick().AddPersistentListener(Bound(slot, &AddStashEvidenceButton::AddEvidence));
    slot.myBlocker = Gate(button, "add0");
    return slot;
}

}  // namespace wispdeck
