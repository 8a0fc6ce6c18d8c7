/*
 * Builds the phone's analyze screen and hands its parts to the AnalyzeUI component that runs it.
 * The ticket and time shortcuts, the collect button and the evidence slot are made in turn, each
 * builder storing references in that component and binding presses to its methods. The shortcuts
 * and the collect button start hidden. The time dial is drawn from one generated disc sprite, kept
 * in the engine's resources for later builds.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "evidence/AddStashEvidenceButton.h"
#include "evidence/AnalyzeUI.h"
#include "phone/MainUI.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneArt.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/SoundTemplates.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

const kiln::Color kReadyColor{0.55f, 1, 0.62f, 1};
const kiln::Color kNotReadyColor{0.62f, 0.62f, 0.70f, 1};
const kiln::Color kDialFace{0.16f, 0.14f, 0.30f, 1};
const kiln::Color kDialFill{0.62f, 0.90f, 1, 1};
const kiln::Color kDialHand{1, 1, 1, 1};

// Applied to width and height alike, so the slot keeps its proportions.
constexpr float kSlotScale = 4.4f;
constexpr const char* kDiscPath = "ui/analyze/disc";
constexpr int kDiscTexels = 128;

// A white disc with a soft one-texel edge: the dial's face and, filled radially, its arc. Made once per
// Engine, as every screen build of the run shares it.
kiln::Ref<kiln::Sprite> Disc(kiln::Engine& engine) {
    // Without the resource service there is nowhere to keep the disc, so none is made and the
    // dial's pictures get an empty sprite.
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return {};
    }
    // A disc registered by an earlier build is returned as it is, which skips filling the texels
    // again.
    if (std::vector<kiln::Ref<kiln::Sprite>> made = resources->LoadAll<kiln::Sprite>(kDiscPath);
        !made.empty()) {
        return made.front();
    }
    kiln::Ref<kiln::Texture2D> texture =
        engine.CreateAsset<kiln::Texture2D>(engine, kDiscTexels, kDiscTexels);
    std::vector<kiln::Color> texels;
    texels.reserve(static_cast<std::size_t>(kDiscTexels * kDiscTexels));
    constexpr float kRadius = kDiscTexels / 2.0f;
    // Rows are the outer loop, so texels are appended row by row, 128 * 128 = 16384 in all, the
    // full size of the texture.
    for (int y = 0; y < kDiscTexels; ++y) {
        for (int x = 0; x < kDiscTexels; ++x) {
            // The half texel measures from the texel's middle. At (64, 64) the distance is about
            // 0.7 and 64 - 0.7 clamps to 1. At (127, 64) it is about 63.5, giving an alpha near
            // 0.5. At the corner (0, 0) it is about 89.8, and the negative result clamps to 0.
            const float distance =
                std::hypot(static_cast<float>(x) + 0.5f - kRadius, static_cast<float>(y) + 0.5f - kRadius);
            texels.push_back({1, 1, 1, kiln::Clamp01(kRadius - distance)});
        }
    }
    texture->SetPixels(texels);
    texture->SetWrapMode(kiln::TextureWrapMode::Clamp);
    texture->Apply();
    kiln::Ref<kiln::Sprite> sprite = engine.CreateAsset<kiln::Sprite>(
        texture, kiln::Rect{0, 0, kDiscTexels, kDiscTexels}, glm::vec2(0.5f));
    // The texture gets a key of its own. The sprite must be registered under kDiscPath, as that is
    // where the lookup at the top searches on the next build.
    resources->Register(std::string(kDiscPath) + "/texture", texture);
    resources->Register(kDiscPath, sprite);
    return sprite;
}

// A picture that never takes a touch, so a press on it reaches the button or the screen behind.
kiln::ui::Image& Picture(kiln::GameObject& parent, std::string name, const Place& place, kiln::Color color,
                         const kiln::Ref<kiln::Sprite>& sprite) {
    auto& image = Rect(parent, std::move(name), place).AddComponent<kiln::ui::Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    return image;
}

// The banked time as a share of the dial's twelve hours: a filled arc from the top, clockwise, with a
// hand at its end.
void BuildDial(kiln::GameObject& group, AnalyzeUI& analyze, kiln::Engine& engine) {
    const kiln::Ref<kiln::Sprite> disc = Disc(engine);
    // The fill, hub and hand are children of the face, so moving or hiding the face takes the
    // whole dial along.
    kiln::ui::Image& face = Picture(group, "dial", At({790, 1010}, {320, 320}), kDialFace, disc);
    kiln::ui::Image& fill = Picture(face.gameObject(), "fill", Fill(), kDialFill, disc);
    fill.SetType(kiln::ui::ImageType::Filled);
    fill.SetFillMethod(kiln::ui::FillMethod::Radial360);
    fill.SetFillOrigin(2);
    fill.SetFillClockwise(true);
    fill.SetFillAmount(0);
    analyze.timeFill = fill;
    // Painted in the face's colour over the middle of the fill, so the arc reads as a ring: (320 -
    // 180) / 2 leaves a band 70 wide.
    Picture(face.gameObject(), "hub", Anchored({0.5f, 0.5f}, {0, 0}, {180, 180}), kDialFace, disc);
    // The pivot at the middle of the lower edge sits on the dial's centre, so turning the hand
    // swings it like a clock's. At 150 long it ends 10 short of the face's radius of 160.
    kiln::ui::Image& hand = Picture(face.gameObject(), "hand",
                                    Anchored({0.5f, 0.5f}, {0, 0}, {14, 150}, {0.5f, 0}), kDialHand, {});
    analyze.timeHand = hand.gameObject();
}

// Each shortcut lives in a group that fills the screen, and AnalyzeUI holds the group rather than
// the button. Switching the group shows or hides the picture, button and remaining count together.
void BuildShortcuts(kiln::GameObject& screen, AnalyzeUI& analyze, kiln::Engine& engine) {
    kiln::GameObject& ticketGroup = Rect(screen, "TicketShortcut", Fill());
    kiln::ui::Image& ticket =
        Picture(ticketGroup, "ticketIcon", At({290, 1010}, {260, 260}), {1, 1, 1, 1}, {});
    PhoneArt::Skin(ticket, "ticket", kDialFill);
    PushButton(ticketGroup, "ticket", "USE\nTICKET", At({290, 640}, {440, 200}),
               Bound(analyze, &AnalyzeUI::UseTicket));
    analyze.remainingTicketText =
        Label(ticketGroup, "ticketsLeft", "Remaining:\n0", At({290, 440}, {440, 140}), 40);
    analyze.skipTicketButton = ticketGroup;

    kiln::GameObject& timeGroup = Rect(screen, "TimeShortcut", Fill());
    BuildDial(timeGroup, analyze, engine);
    kiln::ui::Button& time = PushButton(timeGroup, "time", "USE\n", At({790, 640}, {440, 200}),
                                        Bound(analyze, &AnalyzeUI::UseTime));
    // The needed time is written into the button's own label, which is why that label starts with
    // an open second line.
    analyze.neededTimeText = LabelOf(time);
    analyze.remainingTimeText = Label(timeGroup, "timeLeft", "Remaining:\n", At({790, 440}, {440, 140}), 40);
    analyze.skipTimeButton = timeGroup;
    // Hidden only once everything inside is built and wired; AnalyzeUI holds the references for
    // showing them later.
    ticketGroup.SetActive(false);
    timeGroup.SetActive(false);
}

// The button lies on the same row, y = 640, as the two shortcut buttons and overlaps both, so it
// starts hidden and should not be shown together with them.
void BuildCollect(kiln::GameObject& screen, AnalyzeUI& analyze) {
    kiln::ui::Button& collect = PushButton(screen, "collect", "Not Ready to Collect...",
                                           At({540, 640}, {840, 200}), Bound(analyze, &AnalyzeUI::Collect));
    Gate(collect, "collect");
    // AnalyzeUI gets the button's image and label, not the button itself, so it reaches the look
    // of the control while the press stays bound here.
    analyze.collectButton = collect.GetComponent<kiln::ui::Image>();
    analyze.collectText = LabelOf(collect);
    collect.gameObject().SetActive(false);
}

}  // namespace

// The refs must carry a valid mainUI, as it is dereferenced for the close control at the end.
kiln::GameObject& BuildAnalyzeScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& screen = Screen(parent, "analyze", kPanelColor);
    auto& analyze = screen.AddComponent<AnalyzeUI>();
    analyze.controlScript = refs.controller;
    analyze.readyColor = kReadyColor;
    analyze.notReadyColor = kNotReadyColor;
    analyze.rewardSound = engine.GetTemplate(SoundTemplates::kReward);
    Title(screen, "ANALYZE");
    analyze.bonusText = Label(screen, "bonus", "2X Bonus: []", At({540, 2040}, {900, 90}), 44);

    // The shortcuts and the collect button come first, so that a press by name finds them before any part
    // of the slot that shares a name.
    BuildShortcuts(screen, analyze, engine);
    BuildCollect(screen, analyze);
    AddStashEvidenceButton& slot = BuildEvidenceSlot(screen, "slot", refs);
    // Set on this slot after the shared slot builder has run, so other slots from that builder are
    // not affected.
    slot.analyze = true;
    // The slot keeps its own layout and grows as one piece: the screen's single slot is its centrepiece.
    RectOf(slot.gameObject()).SetAnchoredPosition({540, 1560});
    slot.transform().SetLocalScale({kSlotScale, kSlotScale, 1});
    // The evidence slot itself serves as the submit button; no separate one is made.
    analyze.submitButton = slot;

    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

}  // namespace wispdeck
