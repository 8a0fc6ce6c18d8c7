/*
 * Sorts the points and sweeps them twice with a stack, popping points that do not make a left
 * turn.
 */
#include "engine/ar/ConvexHull.h"

#include <algorithm>

namespace kiln {
namespace {

// Twice the signed area of the triangle: positive for a left turn at `a`, 0 for points in line.
float Turn(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) {
        return points;
    }
    // Andrew's monotone chain: the lower hull left to right, then the upper hull back.
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const glm::vec2& p : points) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The rightmost point closes the lower hull and starts the upper one, so popping must stop
    // above it.
    const std::size_t lower = k + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The second sweep ends on the first point again, so that copy goes: (0,0), (1,0), (2,0) leave
    // only the two ends.
    hull.resize(k - 1);
    return hull;
}

}  // namespace kiln
