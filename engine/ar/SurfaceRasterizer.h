#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace kiln {

class VirtualRoom;

// One square of a surface on a grid of cells of one size: it lies across the cell (i, j) of the two axes
// other than `axis`, faces along +axis or -axis (`sign`), and its corners sit on grid planes of `axis`
// (k, in cells, for the corners (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1)). `surface` is the point of
// the room's triangle above the cell's centre: where the real surface is.
struct SurfaceFacet {
    std::uint8_t axis = 0;
    std::int8_t sign = 1;
    std::int32_t i = 0;
    std::int32_t j = 0;
    std::array<std::int32_t, 4> k{};
    glm::vec3 surface{0, 0, 0};
    std::uint32_t triangle = 0;
};

// Cuts the room's triangles into grid-aligned facets: each triangle is projected along its dominant
// axis and every cell whose centre it covers becomes a facet. That turns a room into what a depth scan on
// a voxel grid sees: flat walls stay flat, slopes become steps, and details smaller than a cell go.
class SurfaceRasterizer {
public:
    // The two axes across `axis`, ordered so that the first crossed with the second gives +axis.
    static std::array<int, 2> Across(int axis) {
        return axis == 0 ? std::array<int, 2>{1, 2}
                         : (axis == 1 ? std::array<int, 2>{2, 0} : std::array<int, 2>{0, 1});
    }

    // Every facet of the room at `cell` metres, each (axis, sign, i, j, centre height) once, in the order
    // of the triangles that made them.
    static std::vector<SurfaceFacet> Rasterize(const VirtualRoom& room, float cell);
};

}  // namespace kiln
