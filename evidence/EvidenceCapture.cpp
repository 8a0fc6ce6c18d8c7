/*
 * Turns what a capture detected into points: visual entries by matched pixels and kind, heard
 * words by closeness.
 */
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
    // Kinds not listed above weigh nothing, however many pixels match.
    return 0;
}

// The cap keeps size from dominating: 45 pixels of a thrown item score 300, the same as 30.
void EvidenceCapture::FocalEvidence::SetScore() {
    score = static_cast<float>(std::min(pixels, 30)) * Weight(type);
}

bool EvidenceCapture::AudibleEvidence::IsScoringWord(std::string_view word) {
    return word == "behind" || word == "away" || word == "goaway" || word == "river" || word == "murder";
}

// A scoring word at distance 0.25 earns 7.5; from 1 onwards it earns 0.
void EvidenceCapture::AudibleEvidence::SetScore() {
    score = IsScoringWord(word) ? 10 * (1 - std::min(distance, 1.0f)) : 0;
}

// Starts with the sound recorder; until then its button does nothing.
void EvidenceCapture::TakeSoundRecording() {}

}  // namespace wispdeck
