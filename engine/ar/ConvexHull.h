#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace kiln {

// The convex hull of points, counter-clockwise (x right, y up), without collinear points; fewer than
// three distinct points come back as they are, deduplicated.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);

}  // namespace kiln
