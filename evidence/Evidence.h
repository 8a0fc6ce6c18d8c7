#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "evidence/EvidenceCapture.h"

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
    // A new evidence with a new random id. The media stay in the record until the media store can
    // take them.
    Evidence(int nFrameWidth, int nFrameHeight, std::vector<std::uint8_t> aPhoto,
             std::vector<std::uint8_t> aVideo, std::vector<float> aSound, std::string aType,
             std::vector<EvidenceCapture::FocalEvidence> aFocalEvidence,
             std::vector<EvidenceCapture::AudibleEvidence> aAudibleEvidence);

    // Moves media held in the record to files of their own; true when the record changed. Media have
    // no files yet, so nothing moves and inline media are kept as they are.
    bool MigrateMediaToDisk();

    bool operator==(const Evidence&) const = default;
};
KILN_RECORD(Evidence, id, frameWidth, frameHeight, photo, video, sound, score, type, focalEvidences,
            audibleEvidences, messageUploadingTo);

}  // namespace wispdeck
