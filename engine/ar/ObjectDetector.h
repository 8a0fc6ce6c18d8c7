#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ar/ArDetectedObject.h"

namespace kiln {

class RoomRaycaster;
class VirtualRoom;
struct CameraPose;

// Finds the room's pieces in a camera image: a piece is detected when some of the points spread over its
// surface face the camera, lie in the image and are not hidden behind anything else (a ray against the
// room to each). The more of it shows and the nearer it is, the surer the detector; a piece may also be
// taken for the categories its room lists as confusions, at their share of that confidence.
class ObjectDetector {
public:
    static constexpr int kSamplesPerPiece = 32;
    static constexpr float kMaxDistance = 8.0f;
    // Categories of the room's shell: surfaces, not objects.
    static bool Detectable(const std::string& category) {
        return !category.empty() && category != "floor" && category != "wall" && category != "ceiling";
    }

    ObjectDetector(const VirtualRoom& room, const RoomRaycaster& rays);

    // Detections, most confident first (ties in the room's piece order).
    std::vector<ArDetectedObject> Detect(const CameraPose& camera) const;
    // Every category the detector can name, sorted.
    const std::vector<std::string>& categories() const { return categories_; }

private:
    struct Sample {
        glm::vec3 point;
        glm::vec3 normal;
    };
    struct Piece {
        std::uint32_t index;
        std::vector<Sample> samples;
    };

    const VirtualRoom& room_;
    const RoomRaycaster& rays_;
    std::vector<Piece> pieces_;
    std::vector<std::string> categories_;
};

}  // namespace kiln
