#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

namespace kiln {

// The depth of the shadow casters as seen from a directional light, and the visibility test the lit
// shading samples: four neighbouring depths compared and blended, which softens the shadow's edge.
class ShadowMap {
public:
    void Resize(int size);
    int size() const { return size_; }
    float* depth() { return depth_.data(); }
    const float* depth() const { return depth_.data(); }

    // World position to (x, y in texels, depth 0 to 1); orthographic, so no division is needed.
    glm::mat4 worldToMap{1};
    float bias = 0.002f;
    // One depth compared, no blending: a hard edge.
    bool hard = false;

    // 1 where the point is lit, 0 where a caster covers it, blended at edges; 1 outside the map.
    float Visibility(float x, float y, float z) const;

private:
    int size_ = 0;
    std::vector<float> depth_;
};

}  // namespace kiln
