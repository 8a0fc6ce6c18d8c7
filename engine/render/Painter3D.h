#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RasterTarget.h"

namespace kiln {

// Flat pictures standing in the world (a world-space canvas, drawn first into a picture of its own), put
// into a camera's buffers through its projection: perspective-correct, bilinear, blended with straight
// alpha, and hidden where the scene's depth is nearer. The picture writes no depth, as transparent things
// do not.
class Painter3D {
public:
    // `corners` are the picture's lower-left, upper-left, upper-right and lower-right corners in the world;
    // worldToClip maps x and y to -w..w and depth to 0..w. Points behind the camera are never drawn.
    static void DrawPicture(const RasterTarget& target, const glm::mat4& worldToClip,
                            const std::array<glm::vec3, 4>& corners, const PixelBuffer& picture);
};

}  // namespace kiln
