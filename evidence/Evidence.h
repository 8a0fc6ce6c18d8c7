#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "evidence/EvidenceCapture.h"
#include "state/QuestItem.h"

namespace kiln {
class Log;
}

namespace wispdeck {

// One captured photo, video or sound recording, kept in the save's desk or archive list.
struct Evidence {
    std::string id;      // GUID text; names the media file and is the key of lookups
    int frameWidth = 0;  // pixels of the photo or of each video frame; -1 for a sound
    int frameHeight = 0;
    // Media held in the record only while it has no file of its own; empty otherwise.
    std::vector<std::uint8_t> photo;
    std::vector<std::uint8_t> video;
    std::vector<float> sound;
    float score = 0;
    std::string type;                                                // "photo", "video" or "sound"
    std::vector<EvidenceCapture::FocalEvidence> focalEvidences;      // empty for a sound
    std::vector<EvidenceCapture::AudibleEvidence> audibleEvidences;  // empty for a photo or video
    std::string messageUploadingTo;  // id of the request whose analysis holds it; empty for none

    // A blank record, which the save reader fills in.
    Evidence() = default;
    // A new evidence with a new random id. Each medium goes to its file; only a medium whose file could
    // not be written stays in the record, so nothing of the capture is lost.
    Evidence(int nFrameWidth, int nFrameHeight, std::vector<std::uint8_t> aPhoto,
             std::vector<std::uint8_t> aVideo, std::vector<float> aSound, std::string aType,
             std::vector<EvidenceCapture::FocalEvidence> aFocalEvidence,
             std::vector<EvidenceCapture::AudibleEvidence> aAudibleEvidence);

    // The capture's score: each visual entry weighted by how well the entries are centred in the frame,
    // plus each word's score. Refreshes every entry's own score on the way.
    float GetScore();
    // Gives a record without an id a new one and moves media held in the record (an older save's inline
    // arrays, or a write that failed) to files of their own; true when the record changed. A medium
    // whose file cannot be written stays in the record.
    bool MigrateMediaToDisk();
    // The raw bytes of one video frame, or none.
    std::optional<std::vector<std::uint8_t>> GetVideoFrame(int frame) const;
    // Both entry lists ascending by score; equal scores keep their order.
    void SortEvidences();
    // Whether this evidence fulfils a requested item: the right media type and every subject seen. A
    // subject "any" counts every entry, and "ghost" counts the first ghost part; a wrong type logs
    // "NOT CORRECT TYPE".
    bool SatisfiesQuest(const QuestItem& item, kiln::Log& log) const;

    bool operator==(const Evidence&) const = default;
};
KILN_RECORD(Evidence, id, frameWidth, frameHeight, photo, video, sound, score, type, focalEvidences,
            audibleEvidences, messageUploadingTo);

}  // namespace wispdeck
