/*
 * Keeps one capture: its media, the findings seen or heard in it, and a score built from them. The
 * constructor hands the media to MediaStore under a new id and holds in memory only what could not
 * be saved; MigrateMediaToDisk tries those again under the same id. Scoring writes into the
 * individual findings, and sorting then relies on those stored values.
 */
#include "evidence/Evidence.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "evidence/MediaStore.h"

namespace wispdeck {

namespace {

bool IsGhostPart(std::string_view kind) {
    return kind == "ghost" || kind == "ghosthead" || kind == "ghostbody" || kind == "ghosthand" ||
           kind == "ghostfoot";
}

// Ascending by score, equal scores in their order. Insertion by adjacent swaps of a greater score ends
// where a walk that restarts after every such swap ends, without its cubic cost on a long list.
template <class Entry>
void SortByScore(std::vector<Entry>& entries) {
    // The strict comparison leaves equal scores in place. Scores 3, 1, 2 become 1, 3, 2 and then
    // 1, 2, 3.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        for (std::size_t j = i; j > 0 && entries[j - 1].score > entries[j].score; --j) {
            std::swap(entries[j - 1], entries[j]);
        }
    }
}

// Swapping with an empty temporary gives the memory back, where clear() would keep the capacity.
template <class Media>
void Release(Media& media) {
    Media().swap(media);
}

}  // namespace

Evidence::Evidence(int nFrameWidth, int nFrameHeight, std::vector<std::uint8_t> aPhoto,
                   std::vector<std::uint8_t> aVideo, std::vector<float> aSound, std::string aType,
                   std::vector<EvidenceCapture::FocalEvidence> aFocalEvidence,
                   std::vector<EvidenceCapture::AudibleEvidence> aAudibleEvidence)
    : id(kiln::NewGuid()),
      frameWidth(nFrameWidth),
      frameHeight(nFrameHeight),
      type(std::move(aType)),
      focalEvidences(std::move(aFocalEvidence)),
      audibleEvidences(std::move(aAudibleEvidence)) {
    // The id is already set by the initializer list, as the saves need it. Each medium moves into
    // its member only when its save fails, so after construction a non-empty member marks data
    // that was not stored.
    if (!aPhoto.empty() && !MediaStore::SavePhoto(id, aPhoto)) {
        photo = std::move(aPhoto);
    }
    if (!aVideo.empty() && !MediaStore::SaveVideo(id, aVideo)) {
        video = std::move(aVideo);
    }
    if (!aSound.empty() && !MediaStore::SaveSound(id, aSound)) {
        sound = std::move(aSound);
    }
    // Reads the findings from the members, so it has to follow their initialization.
    score = GetScore();
}

// More than a getter: it rescores each finding in place. The total is returned but not stored in
// `score`, which the caller must assign.
float Evidence::GetScore() {
    float total = 0;
    if (!focalEvidences.empty()) {
        // At least 1, so a zero frame size cannot cause a division by zero.
        const auto width = static_cast<float>(std::max(frameWidth, 1));
        const auto height = static_cast<float>(std::max(frameHeight, 1));
        float sx = 0;
        float sy = 0;
        for (const auto& focal : focalEvidences) {
            sx += static_cast<float>(focal.x) / width - 0.5f;
            sy += static_cast<float>(focal.y) / height - 0.5f;
        }
        // 1 when the entries' offsets from the centre cancel out; it falls, unclamped, as they add up.
        const auto count = static_cast<float>(focalEvidences.size());
        // One finding at (480, 240) in a 640 by 480 frame gives sx = 0.25 and sy = 0, so centring
        // is 0.5 + 0.5 * 0.75 = 0.875.
        const float centring = 0.5f + 0.5f * (count - (std::fabs(sx) + std::fabs(sy))) / count;
        for (auto& focal : focalEvidences) {
            focal.SetScore();
            total += centring * focal.score;
        }
    }
    for (auto& audible : audibleEvidences) {
        audible.SetScore();
        total += audible.score;
    }
    return total;
}

// Returns true when an id was made or a medium left memory. A failed save keeps its data, so the
// call can be repeated. The id must exist before the saves, which file under it.
bool Evidence::MigrateMediaToDisk() {
    bool changed = false;
    if (id.empty()) {
        id = kiln::NewGuid();
        changed = true;
    }
    if (!photo.empty() && MediaStore::SavePhoto(id, photo)) {
        Release(photo);
        changed = true;
    }
    if (!video.empty() && MediaStore::SaveVideo(id, video)) {
        Release(video);
        changed = true;
    }
    if (!sound.empty() && MediaStore::SaveSound(id, sound)) {
        Release(sound);
        changed = true;
    }
    return changed;
}

std::optional<std::vector<std::uint8_t>> Evidence::GetVideoFrame(int frame) const {
    std::vector<std::uint8_t> buffer;
    if (!MediaStore::TryLoadVideoFrame(this, frame, buffer)) {
        return std::nullopt;
    }
    return buffer;
}

// Uses the scores the findings hold now; GetScore is what refreshes them.
void Evidence::SortEvidences() {
    SortByScore(focalEvidences);
    SortByScore(audibleEvidences);
}

// An item type of "any" accepts this evidence whatever its type, but the counting below still
// follows the evidence's own type. An item without subjects passes once the type fits, since 0 >=
// 0.
bool Evidence::SatisfiesQuest(const QuestItem& item, kiln::Log& log) const {
    if (item.type != type && item.type != "any") {
        log.Info("NOT CORRECT TYPE");
        return false;
    }
    const bool visual = type == "photo" || type == "video";
    std::size_t count = 0;
    for (const std::string& subject : item.subjects) {
        if (visual) {
            // "ghost" is the ghost as a whole: however many of its parts show, it counts once.
            bool ghostCounted = false;
            for (const auto& focal : focalEvidences) {
                const bool part = IsGhostPart(focal.type);
                const bool counts = focal.type == subject || (subject == "ghost" && part && !ghostCounted) ||
                                    subject == "any";
                if (counts) {
                    ++count;
                    ghostCounted = ghostCounted || part;
                }
            }
        } else if (type == "sound" && subject == "any" && !audibleEvidences.empty()) {
            // For sound only the subject "any" can count, once per such subject however many
            // audible findings there are.
            ++count;
        }
    }
    return count >= item.subjects.size();
}

}  // namespace wispdeck
