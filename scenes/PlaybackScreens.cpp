/*
 * Builds the phone's photo and video playback screens and wires them to their playback components.
 * BuildCommon makes the parts the two have in common and fills the matching fields of the
 * component; the video screen then adds a control button whose play and stop pictures are drawn in
 * code. Each builder ends by handing its component to the MainUI and the Controller when those
 * exist. The component must be on the screen before BuildCommon runs, because the buttons are
 * bound to it.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "evidence/PhotoMediaPlayback.h"
#include "evidence/VideoMediaPlayback.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/SoundTemplates.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

constexpr kiln::Color kFrameColor{0.02f, 0.02f, 0.03f, 1};
constexpr kiln::Color kBarBack{0.14f, 0.15f, 0.20f, 1};
constexpr kiln::Color kBarFill{0.62f, 0.90f, 1.00f, 1};
constexpr float kPictureSide = 900;
constexpr float kButtonRowY = 430;
constexpr int kGlyphSide = 96;

// The play and stop pictures, drawn once per Engine and kept in its resources: a white triangle pointing
// right and a white square, on transparent texels.
enum class Glyph { Play, Stop };

// x and y are in texels, and the drawing keeps 20 away from the border of the 96-texel picture, so
// it runs from 20 to 76. The square is inset by 4 more, from 24 to 72. Both shapes are mirrored
// about the middle height, so it makes no difference whether row 0 is the top or the bottom.
bool Covers(Glyph glyph, float x, float y) {
    constexpr float kMargin = 20;
    constexpr float kFar = kGlyphSide - kMargin;
    if (glyph == Glyph::Stop) {
        return x >= kMargin + 4 && x <= kFar - 4 && y >= kMargin + 4 && y <= kFar - 4;
    }
    // Left edge at the margin, tip at the far side, halfway up.
    const float half = kGlyphSide / 2.0f;
    // Half the triangle's height at this x, shrinking in a straight line: 28 at x = 20, 14 at x =
    // 48 and 0 at the tip, x = 76. At x = 48 the points between y = 34 and y = 62 are therefore
    // inside.
    const float reach = (kFar - x) / (kFar - kMargin) * (half - kMargin);
    return x >= kMargin && x <= kFar && std::abs(y - half) <= reach;
}

// The path is both the lookup key and the name the finished sprite is registered under, so the
// second call for a glyph finds the first call's sprite. With no Resources service there is
// nowhere to keep it, and each call draws a new one.
kiln::Ref<kiln::Sprite> GlyphSprite(kiln::Engine& engine, Glyph glyph) {
    auto* resources = engine.FindService<kiln::Resources>();
    const std::string path = glyph == Glyph::Play ? "playback/play" : "playback/stop";
    if (resources != nullptr) {
        // LoadAll answers an empty list without a warning where Load would warn about the miss.
        if (const std::vector<kiln::Ref<kiln::Sprite>> made = resources->LoadAll<kiln::Sprite>(path);
            !made.empty()) {
            return made.front();
        }
    }
    kiln::Ref<kiln::Texture2D> texture =
        engine.CreateAsset<kiln::Texture2D>(engine, kGlyphSide, kGlyphSide, kiln::TextureFormat::RGBA32);
    texture->SetName(path);
    std::vector<kiln::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(kGlyphSide) * kGlyphSide);
    for (int row = 0; row < kGlyphSide; ++row) {
        for (int column = 0; column < kGlyphSide; ++column) {
            // Sampled at the texel's centre, hence the half: column 0 is tested at x = 0.5.
            const bool inside =
                Covers(glyph, static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f);
            // Clear texels stay white and differ only in alpha, so filtering along the edge
            // doesn't mix in a dark rim.
            pixels.push_back(inside ? kiln::Color{1, 1, 1, 1} : kiln::Color{1, 1, 1, 0});
        }
    }
    texture->SetPixels(pixels);
    texture->Apply(true);
    const auto side = static_cast<float>(kGlyphSide);
    kiln::Ref<kiln::Sprite> sprite = engine.CreateAsset<kiln::Sprite>(
        kiln::Ref<kiln::Texture>(texture), kiln::Rect{0, 0, side, side}, glm::vec2(0.5f));
    sprite->SetName(path);
    if (resources != nullptr) {
        resources->Register(path, kiln::Ref<kiln::Asset>(sprite));
    }
    return sprite;
}

// A flat rectangle that never catches a touch.
kiln::GameObject& Backdrop(kiln::GameObject& parent, std::string name, const Place& place,
                           kiln::Color color) {
    kiln::GameObject& object = Rect(parent, std::move(name), place);
    auto& image = object.AddComponent<kiln::ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return object;
}

// A progress bar that shows a value and takes no finger.
kiln::ui::Slider& ProgressBar(kiln::GameObject& screen, const Place& place) {
    kiln::GameObject& back = Backdrop(screen, "uploadbar", place, kBarBack);
    kiln::GameObject& fill = Backdrop(back, "fill", Fill(), kBarFill);
    auto& slider = back.AddComponent<kiln::ui::Slider>();
    // With the slider not interactable and both rectangles ignoring raycasts, the bar moves only
    // when code sets the value that sizes `fill`.
    slider.SetInteractable(false);
    slider.SetFillRect(RectOf(fill));
    slider.SetValueWithoutNotify(0);
    return slider;
}

// What both screens share: the picture, the analysis progress, the reward estimate, the four actions and
// the close control. Returns the picture's image.
kiln::ui::Image& BuildCommon(kiln::GameObject& screen, MediaPlaybackBase& playback,
                             const PhoneScreenRefs& refs) {
    kiln::Engine& engine = screen.engine();
    playback.mainScript = refs.mainUI;
    playback.trashSound = engine.GetTemplate(SoundTemplates::kTrash);

    // The frame covers y from 1000 to 1900. The rest is stacked below it, with the time text at
    // 760, the bar at 700, the estimate at 610 and the buttons at 430, so moving one means
    // checking its neighbours.
    kiln::GameObject& frame =
        Backdrop(screen, "frame", At({540, 1450}, {kPictureSide, kPictureSide}), kFrameColor);
    auto& picture = Rect(frame, "image", Fill()).AddComponent<kiln::ui::Image>();
    picture.SetRaycastTarget(false);

    playback.uploadTime = Label(screen, "uploadtime", "", At({540, 760}, {840, 70}), 44);
    playback.uploadBar = ProgressBar(screen, At({540, 700}, {840, 36}));
    playback.rewardEstimate = Label(screen, "rewardestimate", "", At({540, 610}, {840, 80}), 44);

    kiln::ui::Button& trash = PushButton(screen, "trash", "TRASH", At({310, kButtonRowY}, {410, 130}),
                                         Bound(playback, &MediaPlaybackBase::TrashEvidence));
    kiln::ui::Button& archive = PushButton(screen, "archive", "ARCHIVE", At({770, kButtonRowY}, {410, 130}),
                                           Bound(playback, &MediaPlaybackBase::ArchiveEvidence));
    Gate(archive, "archive");
    // SELECT and VIEW ANALYSIS take the same spot in the button row, so they work as alternatives;
    // showing both would stack them.
    kiln::ui::Button& select = PushButton(screen, "select", "SELECT", At({540, kButtonRowY}, kButtonSize),
                                          Bound(playback, &MediaPlaybackBase::SelectThisAsEvidence));
    Gate(select, "select");
    kiln::ui::Button& view = PushButton(screen, "view", "VIEW ANALYSIS", At({540, kButtonRowY}, kButtonSize),
                                        Bound(playback, &MediaPlaybackBase::ViewEvidence));
    playback.trashButton = trash.gameObject();
    playback.archiveButton = archive.gameObject();
    playback.selectButton = select.gameObject();
    playback.viewButton = view.gameObject();
    // Until the first showing sets them by the item.
    for (kiln::ui::Button* button : {&trash, &archive, &select, &view}) {
        button->gameObject().SetActive(false);
    }
    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return picture;
}

}  // namespace

kiln::GameObject& BuildPhotoPlaybackScreen(kiln::Scene&, kiln::GameObject& parent,
                                           const PhoneScreenRefs& refs) {
    kiln::GameObject& screen = Screen(parent, "playbackphoto", kPanelColor);
    auto& photo = screen.AddComponent<PhotoMediaPlayback>();
    Title(screen, "PHOTO");
    photo.myImage = BuildCommon(screen, photo, refs);
    if (MainUI* shell = refs.mainUI.get()) {
        shell->playbackPhotoUI = photo;
    }
    if (Controller* hub = refs.controller.get()) {
        hub->photoPlaybackScript = photo;
    }
    return screen;
}

kiln::GameObject& BuildVideoPlaybackScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                           const PhoneScreenRefs& refs) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& screen = Screen(parent, "playbackvideo", kPanelColor);
    auto& video = screen.AddComponent<VideoMediaPlayback>();
    Title(screen, "VIDEO");
    video.myImage = BuildCommon(screen, video, refs);
    // Set before the control is made, since the picture below starts out with `playSprite`.
    video.playSprite = GlyphSprite(engine, Glyph::Play);
    video.stopSprite = GlyphSprite(engine, Glyph::Stop);
    kiln::ui::Button& control = PushButton(screen, "control", "", At({540, 900}, {150, 150}),
                                           Bound(video, &VideoMediaPlayback::ControlButtonPress));
    // Stretched over the control and 40 smaller each way, the glyph is 110 by 110 inside the 150
    // by 150 button, which leaves a border of 20 on each side.
    auto& picture = Rect(control.gameObject(), "picture", Stretched({0, 0}, {1, 1}, {0, 0}, {-40, -40}))
                        .AddComponent<kiln::ui::Image>();
    picture.SetRaycastTarget(false);
    picture.SetSprite(video.playSprite);
    // This field takes the Image that shows the glyph, not the Button, so changing its sprite
    // changes the picture and leaves the button's own face alone.
    video.controlButton = picture;
    if (MainUI* shell = refs.mainUI.get()) {
        shell->playbackVideoUI = video;
    }
    if (Controller* hub = refs.controller.get()) {
        hub->videoPlaybackScript = video;
    }
    return screen;
}

}  // namespace wispdeck
