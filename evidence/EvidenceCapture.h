#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/io/JsonRecord.h"

namespace kiln {
class Material;
}

namespace wispdeck {

// Captures photos and videos and finds the evidence they show. For now it carries the entry records that
// every evidence keeps in the save and the cameras' layer masks; the capture itself grows here later.
class EvidenceCapture : public kiln::Component {
public:
    // Layer masks the scene sets: the main camera normally, while taking a photo and a video frame; the
    // detection camera for a photo and a video; the live camera on a tripod.
    std::uint32_t mainSettings = 0;
    std::uint32_t photoSettings = 0;
    std::uint32_t videoSettings = 0;
    std::uint32_t photoDetectionSettings = 0;
    std::uint32_t videoDetectionSettings = 0;
    std::uint32_t liveCameraSettings = 0;
    // The key-colour materials the detection picture is matched against, in matching order.
    kiln::Ref<kiln::Material> handprintMat;
    kiln::Ref<kiln::Material> ghostorbMat;
    kiln::Ref<kiln::Material> ghosttrailMat;
    kiln::Ref<kiln::Material> ghostbodyMat;
    kiln::Ref<kiln::Material> ghostfootMat;
    kiln::Ref<kiln::Material> ghosthandMat;
    kiln::Ref<kiln::Material> ghostheadMat;
    kiln::Ref<kiln::Material> candleMat;
    kiln::Ref<kiln::Material> clipboardMat;
    kiln::Ref<kiln::Material> compassMat;
    kiln::Ref<kiln::Material> dowsingMat;
    kiln::Ref<kiln::Material> emfMat;
    kiln::Ref<kiln::Material> motionMat;
    kiln::Ref<kiln::Material> thrownMat;

    // One visual evidence kind found in a photo or video.
    struct FocalEvidence {
        std::string type;  // an evidence kind id: "handprint", "ghostorb", ...
        int x = 0;         // running centre in the 128 x 128 detection image; row 0 at the bottom
        int y = 0;
        int pixels = 0;  // matching detection pixels, summed over a video's analysed frames
        float score = 0;

        FocalEvidence() = default;
        FocalEvidence(std::string newType, int newX, int newY, int newPixels, float newScore)
            : type(std::move(newType)), x(newX), y(newY), pixels(newPixels), score(newScore) {}

        void SetX(int newX) { x = newX; }
        void SetY(int newY) { y = newY; }
        void SetPixels(int newPixels) { pixels = newPixels; }
        // score = min(pixels, 30) x the weight of the kind: a handprint counts most, a ghost part next,
        // a thrown item less, a lit reading little, a clipboard or compass nothing.
        void SetScore();
        static float Weight(std::string_view kind);

        bool operator==(const FocalEvidence&) const = default;
    };

    // One ghost word heard in a recording.
    struct AudibleEvidence {
        std::string word;
        float distance = 0;  // 0 close to 1 far
        float score = 0;
        int position = 0;  // sample index in the recording

        AudibleEvidence() = default;
        AudibleEvidence(std::string newWord, float newDistance, float newScore, int newPosition)
            : word(std::move(newWord)), distance(newDistance), score(newScore), position(newPosition) {}

        void SetWord(std::string newWord) { word = std::move(newWord); }
        void SetDistance(float newDistance) { distance = newDistance; }
        void SetPosition(int newPosition) { position = newPosition; }
        // 10 x (1 - min(distance, 1)) for one of the five words that mean something, else 0.
        void SetScore();
        static bool IsScoringWord(std::string_view word);

        bool operator==(const AudibleEvidence&) const = default;
    };
};

KILN_RECORD(EvidenceCapture::FocalEvidence, type, x, y, pixels, score);
KILN_RECORD(EvidenceCapture::AudibleEvidence, word, distance, score, position);

}  // namespace wispdeck
