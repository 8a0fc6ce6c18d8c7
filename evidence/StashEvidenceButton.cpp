/*
 * Draws one evidence as a stash tile and opens its playback screen on a press. The tile holds an
 * id and looks the record up again for each use, so a record that has gone yields null instead of
 * a stale pointer. Start needs myEvidence, uiScript and selectable filled in beforehand; it builds
 * the preview once, and Update then refreshes the progress and steps the video strip. What the
 * tile owns collects in _ownedAssets until OnDestroy releases it.
 */
#include "evidence/StashEvidenceButton.h"

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "evidence/AudioInput.h"
#include "evidence/Evidence.h"
#include "evidence/EvidencePreview.h"
#include "evidence/MediaStore.h"
#include "evidence/PhotoMediaPlayback.h"
#include "evidence/SoundMediaPlayback.h"
#include "evidence/VideoMediaPlayback.h"
#include "phone/ButtonBlocker.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "scene/SoundEffect.h"
#include "state/FindSaveManager.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

namespace {

// The tile's waveform: 126 units wide around its centre, at most 135 units either way.
constexpr EvidencePreview::DotLayout kTileDots{0.123046875f, -63, 0.45f};

// Runs every frame from ShowProgress, so SetActive is called just when the state changes; a null
// part is skipped.
void Show(kiln::Component* part, bool shown) {
    if (part != nullptr && part->gameObject().activeSelf() != shown) {
        part->gameObject().SetActive(shown);
    }
}

// Points a playback screen at the evidence, so that it loads it afresh when it shows.
void Aim(MediaPlaybackBase* screen, const std::string& id) {
    if (screen != nullptr) {
        screen->myEvidence = id;
        screen->prevEvidence.clear();
    }
}

}  // namespace

SaveManager* StashEvidenceButton::Save() {
    return EvidencePreview::SaveFor(engine(), uiScript.get(), saveScript);
}

Evidence* StashEvidenceButton::ShownEvidence() {
    if (myEvidence.empty()) {
        return nullptr;
    }
    SaveManager* save = Save();
    return save == nullptr ? nullptr : save->GetEvidenceFromId(myEvidence);
}

kiln::Ref<kiln::Sprite> StashEvidenceButton::MakeSprite(const kiln::Ref<kiln::Texture2D>& texture, int width,
                                                        int height) {
    return EvidencePreview::MakeSprite(engine(), _ownedAssets, texture, width, height);
}

void StashEvidenceButton::Start() {
    Save();
    if (const Evidence* evidence = ShownEvidence()) {
        // TintDots recolours dots that already exist, so it has to come after Show has filled the
        // preview.
        if (EvidencePreview::Show(engine(), EvidencePreview::PartsOf(*this, kTileDots), *evidence)) {
            TintDots();
        }
    } else if (kiln::ui::Image* image = myImage.get()) {
        image->SetSprite(MediaStore::PlaceholderSprite());
    }
    if (kiln::ui::Button* button = myButton.get()) {
        button->SetEnabled(selectable);
    }
    // A selectable tile keeps the colour its image already had; just the refused one is darkened.
    if (!selectable) {
        if (kiln::ui::Image* image = myImage.get()) {
            image->SetColor(kPreviewColorRefused);
        }
    }
    if (ButtonBlocker* gate = myButtonBlock.get()) {
        gate->defaultState = selectable;
    }
}

void StashEvidenceButton::TintDots() {
    const kiln::Color tint = selectable ? kDotColor : kDotColorRefused;
    // The vector starts as 1024 empty references, so unfilled entries are passed over. The colour
    // goes on the image of a dot's first child, not on the dot itself.
    for (const kiln::Ref<kiln::GameObject>& dot : dots) {
        const kiln::GameObject* made = dot.get();
        if (made == nullptr || made->transform().childCount() == 0) {
            continue;
        }
        if (auto* face = made->transform().GetChild(0).gameObject().GetComponent<kiln::ui::Image>()) {
            face->SetColor(tint);
        }
    }
}

void StashEvidenceButton::Update() {
    ShowProgress(ShownEvidence());
    // The index below is unchecked: it needs AdvanceStrip to return true just when currentFrame
    // lies within videoPreview, and so not for an empty strip.
    if (EvidencePreview::AdvanceStrip(videoPreview.size(), engine().time().deltaTime(), currentFrame,
                                      timeTillFrameChange)) {
        if (kiln::ui::Image* image = myImage.get()) {
            image->SetSprite(videoPreview[static_cast<std::size_t>(currentFrame)]);
        }
    }
}

void StashEvidenceButton::ShowProgress(const Evidence* evidence) {
    SaveManager* save = Save();
    // Keeps its default values when the evidence, the save or a valid time is missing; the default
    // of shown then decides whether the bar and the text are visible.
    EvidencePreview::Progress progress;
    // Without a network time the time left would be a guess.
    if (evidence != nullptr && save != nullptr && TimeManager::validTime) {
        progress = EvidencePreview::AnalysisProgress(*save, *evidence, TimeManager::GetTime());
    }
    Show(uploadBar.get(), progress.shown);
    Show(uploadTime.get(), progress.shown);
    if (!progress.shown) {
        return;
    }
    if (kiln::ui::Slider* bar = uploadBar.get()) {
        bar->SetValueWithoutNotify(progress.bar);
    }
    if (kiln::ui::Text* text = uploadTime.get()) {
        text->SetText(progress.text);
    }
}

// A greyed tile's refusal rests on the button that Start disabled and on the gate; selectable is
// not read here.
void StashEvidenceButton::OpenEvidence() {
    MainUI* shell = uiScript.get();
    const Evidence* evidence = ShownEvidence();
    if (shell == nullptr || evidence == nullptr) {
        return;
    }
    // Saved before currentMenu is overwritten, or the menu that was open would be lost.
    shell->prevMenu = shell->currentMenu;
    if (evidence->type == "photo") {
        shell->currentMenu = "playbackphoto";
        Aim(shell->playbackPhotoUI.get(), evidence->id);
    } else if (evidence->type == "video") {
        shell->currentMenu = "playbackvideo";
        Aim(shell->playbackVideoUI.get(), evidence->id);
    } else if (evidence->type == "sound") {
        shell->currentMenu = "playbacksound";
        Aim(shell->playbackSoundUI.get(), evidence->id);
    }
    SoundEffect::SpawnAtMainCamera(engine(), soundPage, transform().rotation());
}

void StashEvidenceButton::OnDestroy() {
    EvidencePreview::Release(engine(), _ownedAssets);
}

}  // namespace wispdeck
