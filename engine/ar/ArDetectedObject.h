#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace kiln {

// One guess of what an object is.
struct ArCategorization {
    std::string categoryName;
    float confidence = 0;
};

// One object the detector found in a camera image.
struct ArDetectedObject {
    // The room piece behind the detection, for diagnostics (a platform gives no such name).
    std::string pieceName;
    // Where it shows in the camera image, in viewport coordinates (0 to 1, from the bottom left).
    Rect rect;
    // Every category it could be, most confident first.
    std::vector<ArCategorization> categorizations;

    // The categorizations at or above the threshold, most confident first.
    std::vector<ArCategorization> GetConfidentCategorizations(float threshold) const {
        std::vector<ArCategorization> out;
        for (const ArCategorization& c : categorizations) {
            if (c.confidence >= threshold) {
                out.push_back(c);
            }
        }
        return out;
    }
};

}  // namespace kiln
