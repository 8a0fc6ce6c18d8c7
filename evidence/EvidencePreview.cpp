/*
 * Turns one evidence record into what is drawn for it: a photo sprite, a strip of video frames, or
 * a row of dots tracing a sound. Show picks the path by the record's type, loads the media through
 * MediaStore and falls back to the placeholder picture when nothing could be loaded. The functions
 * keep no state of their own; sprites, dots, samples and the strip position all live with the
 * caller. Textures and sprites gather in the caller's owned list until Release, while dots are
 * scene objects that ClearDots destroys.
 */
#include "evidence/EvidencePreview.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "evidence/AudioInput.h"
#include "evidence/Evidence.h"
#include "evidence/EvidenceCapture.h"
#include "evidence/MediaStore.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "state/FindSaveManager.h"
#include "state/Message.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

namespace {

// How the owner's space maps into the holder's: points, and the turn a dot takes on the way.
struct HolderPose {
    glm::mat4 fromOwner{1};
    glm::quat turn{1, 0, 0, 0};
};

// From the local poses between the two, not their world poses: a screen that grows from nothing has no
// inverse world pose in its first frame, while the tiles on it are already being made.
HolderPose PoseIn(const kiln::Transform& owner, const kiln::Transform& holder) {
    // Climbs from the holder towards the owner, putting each parent's local pose in front of what
    // is gathered so far. For a holder inside a panel inside the owner, the result is panel *
    // holder, which takes holder points to owner space. The owner's own pose is left out, and a
    // holder that is the owner itself gives the identity.
    glm::mat4 toOwner{1};
    glm::quat turned{1, 0, 0, 0};
    const kiln::Transform* at = &holder;
    for (; at != nullptr && at != &owner; at = at->parent()) {
        const glm::mat4 local = glm::translate(glm::mat4(1), at->localPosition()) *
                                glm::mat4_cast(at->localRotation()) *
                                glm::scale(glm::mat4(1), at->localScale());
        toOwner = local * toOwner;
        turned = at->localRotation() * turned;
    }
    if (at == nullptr) {
        // Not under the owner: only the world poses relate the two.
        return {glm::inverse(holder.localToWorldMatrix()) * owner.localToWorldMatrix(),
                glm::inverse(holder.rotation()) * owner.rotation()};
    }
    // The walk gathered holder to owner, and the dots need the opposite direction. The inverse
    // exists only while no scale between the two is zero.
    return {glm::inverse(toOwner), glm::inverse(turned)};
}

}  // namespace

kiln::Ref<kiln::Sprite> EvidencePreview::MakeSprite(kiln::Engine& engine, Owned& owned,
                                                    const kiln::Ref<kiln::Texture2D>& texture, int width,
                                                    int height) {
    if (!texture) {
        return nullptr;
    }
    // The texture is recorded as well as the sprite, since Release destroys just what is in this
    // list.
    owned.emplace_back(texture);
    const kiln::Rect area{0, 0, static_cast<float>(width), static_cast<float>(height)};
    kiln::Ref<kiln::Sprite> sprite =
        engine.CreateAsset<kiln::Sprite>(kiln::Ref<kiln::Texture>(texture), area, glm::vec2{0.5f, 0.5f});
    owned.emplace_back(sprite);
    return sprite;
}

void EvidencePreview::Release(kiln::Engine& engine, Owned& owned) {
    for (const kiln::Ref<kiln::Asset>& asset : owned) {
        if (kiln::Asset* live = asset.get()) {
            engine.Destroy(*live);
        }
    }
    owned.clear();
}

kiln::Ref<kiln::Sprite> EvidencePreview::Photo(kiln::Engine& engine, Owned& owned, const Evidence& evidence) {
    return MakeSprite(engine, owned, MediaStore::LoadPhotoTexture(&evidence), evidence.frameWidth,
                      evidence.frameHeight);
}

std::vector<kiln::Ref<kiln::Sprite>> EvidencePreview::VideoStrip(kiln::Engine& engine, Owned& owned,
                                                                 const Evidence& evidence) {
    // Whole-number division rounds the step down, which keeps the last index inside the video: a
    // step of 9 makes the eighth frame number 63.
    constexpr int kStep = EvidenceCapture::videoFramesPerSecond * kRecordingSeconds / kStripFrames;
    std::vector<kiln::Ref<kiln::Sprite>> strip;
    // Assets gather here first, so a failure halfway releases this strip's frames alone and leaves
    // whatever the caller already owned untouched.
    Owned made;
    std::vector<std::uint8_t> buffer;
    for (int k = 0; k < kStripFrames; ++k) {
        kiln::Ref<kiln::Texture2D> texture;
        if (MediaStore::TryLoadVideoFrame(&evidence, k * kStep, buffer)) {
            texture = MediaStore::BuildTexture(evidence.frameWidth, evidence.frameHeight,
                                               kiln::TextureFormat::RGB565, buffer, true);
        }
        if (!texture) {
            Release(engine, made);
            return {};
        }
        strip.push_back(MakeSprite(engine, made, texture, evidence.frameWidth, evidence.frameHeight));
    }
    owned.insert(owned.end(), made.begin(), made.end());
    return strip;
}

std::optional<std::vector<float>> EvidencePreview::Recording(const Evidence& evidence, int frequency) {
    std::optional<std::vector<float>> samples = MediaStore::LoadSound(&evidence);
    const auto needed = static_cast<std::size_t>(frequency) * kRecordingSeconds;
    // The separate empty check matters for a frequency of 0, where the needed length is also 0 and
    // an empty recording would pass.
    if (!samples || samples->empty() || samples->size() < needed) {
        return std::nullopt;
    }
    return samples;
}

// A recorder that reports a rate below 1 is treated like a missing one, so the result is positive
// whenever the fallback rate is.
int EvidencePreview::Frequency(const AudioInput* recorder) {
    constexpr int kRecordingRate = AudioInput::kRecordingSamples / kRecordingSeconds;
    return recorder != nullptr && recorder->frequency >= 1 ? recorder->frequency : kRecordingRate;
}

float EvidencePreview::DotHeight(const std::vector<float>& samples, int frequency, int index,
                                 float heightScale) {
    // The stride spreads the dots over the whole recording. At 8000 samples a second it is 120000
    // / 1024 = 117, so dot 1023 reads sample 119691. An index past the end reads as silence.
    const int stride = frequency * kRecordingSeconds / kDots;
    const auto at = static_cast<std::size_t>(index) * static_cast<std::size_t>(stride);
    const float sample = at < samples.size() ? samples[at] : 0.0f;
    // The limit applies before the layout's scale: a sample of 0.5 becomes 500, is cut to 300 and
    // is then multiplied by heightScale. A sample's sign survives, so negative samples give
    // negative heights.
    return std::clamp(sample * kSampleGain, -kSampleLimit, kSampleLimit) * heightScale;
}

void EvidencePreview::MakeDots(kiln::Engine& engine, const kiln::Template& dotPrefab, kiln::Transform& owner,
                               kiln::GameObject* holder, std::vector<kiln::Ref<kiln::GameObject>>& dots,
                               const std::vector<float>& samples, int frequency, const DotLayout& layout) {
    if (!dotPrefab || holder == nullptr) {
        engine.log().Warning("EvidencePreview: no dot template or dot holder; the waveform is left out");
        return;
    }
    // Each dot is placed along the owner's x axis and then kept where it is under the holder. Moving 1024
    // objects one by one would recompute their world poses each time; mapping the owner's axis into the
    // holder once gives every dot the same place directly.
    kiln::Transform& under = holder->transform();
    const HolderPose pose = PoseIn(owner, under);
    // With w = 1 the owner's origin picks up the translation; with w = 0 the x axis takes only
    // rotation and scale, giving the holder-space offset for one unit along the owner.
    const glm::vec3 origin = pose.fromOwner * glm::vec4(0, 0, 0, 1);
    const glm::vec3 step = pose.fromOwner * glm::vec4(1, 0, 0, 0);
    // Only the references are reset; dots from an earlier waveform stay under the holder until
    // ClearDots destroys them.
    dots.assign(kDots, nullptr);
    for (int i = 0; i < kDots; ++i) {
        kiln::GameObject& dot = engine.Instantiate(dotPrefab, under);
        kiln::Transform& place = dot.transform();
        const float x = static_cast<float>(i) * layout.spacing + layout.start;
        // With spacing 2 and start -10, dot 3 has x = -4 and lands at origin - 4 * step. The turn
        // goes in front of the template's own rotation, so the dot keeps its facing relative to
        // the owner.
        place.SetLocalPositionAndRotation(origin + x * step, pose.turn * place.localRotation());
        place.SetLocalScale({0.5f, DotHeight(samples, frequency, i, layout.heightScale), 1});
        dots[static_cast<std::size_t>(i)] = dot;
    }
}

// Works from the holder's children rather than the list, so the holder must contain nothing but
// dots. The list keeps its full length with null entries.
void EvidencePreview::ClearDots(kiln::Engine& engine, kiln::GameObject* holder,
                                std::vector<kiln::Ref<kiln::GameObject>>& dots) {
    if (holder != nullptr) {
        for (kiln::Transform* child : holder->transform().children()) {
            engine.Destroy(child->gameObject());
        }
    }
    dots.assign(kDots, nullptr);
}

EvidencePreview::Progress EvidencePreview::AnalysisProgress(SaveManager& save, const Evidence& evidence,
                                                            std::int64_t now) {
    Progress progress;
    if (evidence.messageUploadingTo.empty()) {
        return progress;
    }
    const Message& request = save.GetMessageFromId(evidence.messageUploadingTo);
    if (request.name.empty()) {
        return progress;
    }
    progress.shown = true;
    const std::int64_t start = request.timeUploadStart;
    const std::int64_t end = request.timeUploadEnd;
    // Tested before the span is used, so a finished request reads as complete even if its start
    // and end coincide.
    if (now >= end) {
        progress.bar = 1;
        progress.text = "COMPLETE";
        return progress;
    }
    const std::int64_t span = end - start;
    // With start 100, end 300 and now 150 the bar is 50 / 200 = 0.25 and the caption covers the
    // remaining 150 ticks. A span of zero or less shows an empty bar instead of dividing by it.
    progress.bar = span > 0 ? static_cast<float>(now - start) / static_cast<float>(span) : 0.0f;
    progress.text = TimeManager::GetTimeStringFromTicks(end - now, false);
    return progress;
}

bool EvidencePreview::AdvanceStrip(std::size_t frames, float frameTime, int& frame, float& countdown) {
    if (frames == 0) {
        return false;
    }
    countdown -= frameTime;
    if (countdown > 0) {
        return false;
    }
    ++frame;
    // The countdown restarts at a full second and drops any overshoot, so one long engine frame
    // advances the strip by a single picture.
    countdown = 1;
    // Wraps after the last picture, from 7 to 0 in a strip of eight, and also recovers an index
    // left over from a longer strip.
    if (frame < 0 || static_cast<std::size_t>(frame) >= frames) {
        frame = 0;
    }
    return true;
}

namespace {

void SetIcon(kiln::ui::Image* icon, const kiln::Ref<kiln::Sprite>* sprite) {
    if (icon != nullptr && sprite != nullptr) {
        icon->SetSprite(*sprite);
    }
}

}  // namespace

// Image, icon, holder and recorder may be null. The owned list, strip, waveform, dot template,
// owner and dot list are dereferenced unchecked on the paths that use them. A type matching none
// of the three leaves the icon as it was and shows the placeholder.
bool EvidencePreview::Show(kiln::Engine& engine, const Parts& parts, const Evidence& evidence) {
    kiln::Ref<kiln::Sprite> preview;
    if (evidence.type == "photo") {
        SetIcon(parts.icon, parts.cameraIcon);
        preview = Photo(engine, *parts.owned, evidence);
    } else if (evidence.type == "video") {
        SetIcon(parts.icon, parts.videoIcon);
        *parts.strip = VideoStrip(engine, *parts.owned, evidence);
        preview = parts.strip->empty() ? nullptr : parts.strip->front();
    } else if (evidence.type == "sound") {
        SetIcon(parts.icon, parts.soundIcon);
        const int frequency = Frequency(parts.recorder);
        if (std::optional<std::vector<float>> samples = Recording(evidence, frequency)) {
            if (parts.image != nullptr) {
                // The picture is hidden only once the samples are loaded, so a failed recording
                // can still show the placeholder on it. Show does not enable it again.
                parts.image->SetEnabled(false);
            }
            *parts.waveform = std::move(*samples);
            MakeDots(engine, *parts.dotPrefab, *parts.owner, parts.holder, *parts.dots, *parts.waveform,
                     frequency, parts.layout);
            return true;
        }
    }
    if (parts.image != nullptr) {
        parts.image->SetSprite(preview ? preview : MediaStore::PlaceholderSprite());
    }
    return false;
}

SaveManager* EvidencePreview::SaveFor(kiln::Engine& engine, const MainUI* shell,
                                      kiln::Ref<SaveManager>& saveScript) {
    // The hub is asked only while the reference is empty, so a save manager found earlier is kept
    // for as long as it lives.
    if (!saveScript) {
        const Controller* hub = shell == nullptr ? nullptr : shell->controlScript.get();
        if (hub != nullptr) {
            saveScript = hub->saveScript;
        }
    }
    return FindSaveManager(engine, saveScript);
}

}  // namespace wispdeck
