#include "evidence/EvidenceCapture.h"

#include <algorithm>

namespace wispdeck {

float EvidenceCapture::FocalEvidence::Weight(std::string_view kind) {
    if (kind == "handprint") {
        return 30;
    }
    if (kind == "ghostorb" || kind == "ghosttrail" || kind == "ghostbody" || kind == "ghostfoot" ||
        kind == "ghosthand" || kind == "ghosthead") {
        return 20;
    }
    if (kind == "thrown") {
        return 10;
    }
    if (kind == "candle" || kind == "dowsing" || kind == "emf" || kind == "motion") {
        return 5;
    }
    return 0;
}

void EvidenceCapture::FocalEvidence::SetScore() {
    score = static_cast<float>(std::min(pixels, 30)) * Weight(type);
}

bool EvidenceCapture::AudibleEvidence::IsScoringWord(std::string_view word) {
    return word == "behind" || word == "away" || word == "goaway" || word == "river" || word == "murder";
}

void EvidenceCapture::AudibleEvidence::SetScore() {
    score = IsScoringWord(word) ? 10 * (1 - std::min(distance, 1.0f)) : 0;
}

// The capture's frame steps and buttons; stubs until the capture lands.
void EvidenceCapture::Start() {}
void EvidenceCapture::Update() {}
void EvidenceCapture::OnDestroy() {}
void EvidenceCapture::TakePhoto() {}
void EvidenceCapture::TakeVideo() {}
void EvidenceCapture::TakeSoundRecording() {}
void EvidenceCapture::ShowButtons() {}
void EvidenceCapture::HideButtons() {}
bool EvidenceCapture::ColorsAreClose(kiln::Color, kiln::Color, float) {
    return false;
}

}  // namespace wispdeck
