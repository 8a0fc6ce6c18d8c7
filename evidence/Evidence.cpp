#include "evidence/Evidence.h"

#include <utility>

#include "engine/core/Guid.h"

namespace wispdeck {

Evidence::Evidence(int nFrameWidth, int nFrameHeight, std::vector<std::uint8_t> aPhoto,
                   std::vector<std::uint8_t> aVideo, std::vector<float> aSound, std::string aType,
                   std::vector<EvidenceCapture::FocalEvidence> aFocalEvidence,
                   std::vector<EvidenceCapture::AudibleEvidence> aAudibleEvidence)
    : id(kiln::NewGuid()),
      frameWidth(nFrameWidth),
      frameHeight(nFrameHeight),
      photo(std::move(aPhoto)),
      video(std::move(aVideo)),
      sound(std::move(aSound)),
      type(std::move(aType)),
      focalEvidences(std::move(aFocalEvidence)),
      audibleEvidences(std::move(aAudibleEvidence)) {}

bool Evidence::MigrateMediaToDisk() {
    return false;
}

}  // namespace wispdeck
