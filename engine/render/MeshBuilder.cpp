/*
 * Generates the primitive shapes by collecting vertices and triangles in a Builder and moving them
 * into the mesh at the end. Flat faces come from Grid; round ones come from Revolve, which sweeps
 * a profile of rings about the y axis, with Cap closing the cylinder's ends. Shape code supplies
 * correct normals and leaves the winding to Triangle, which derives it from them. Store empties
 * the Builder, so each shape uses a fresh one.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"

namespace kiln {
namespace {

// Collects vertices and triangles; every triangle is wound so that its front faces along its vertices'
// normals, whatever order the shape code lists it in.
class Builder {
public:
    // Vertices are never merged: where faces meet at a hard edge, each adds its own copy with its
    // own normal. The returned index is what Triangle and Quad take.
    std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }

    // The three vertices must have been added already, with their normals. For a (0,0,0), b
    // (1,0,0), c (0,0,1) the cross product is (0,-1,0); with normals pointing up the dot product
    // is -3, so b and c change places and the front faces up.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The sum need not be normalised, as just the sign of the dot product counts.
        const glm::vec3 outward = normals[a] + normals[b] + normals[c];
        if (glm::dot(face, outward) < 0) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    }

    // Corners must follow the outline in either direction, because the quad is split along a-c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A grid of (cols + 1) x (rows + 1) vertices from `origin` along `du` and `dv`, facing `normal`.
    void Grid(glm::vec3 origin, glm::vec3 du, glm::vec3 dv, glm::vec3 normal, int cols, int rows) {
        // Indices count from here, so a grid can follow others in the same Builder: a box's second
        // face starts at 4.
        const auto first = static_cast<std::uint32_t>(positions.size());
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= cols; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(cols);
                const float v = static_cast<float>(j) / static_cast<float>(rows);
                Add(origin + du * u + dv * v, normal, {u, v});
            }
        }
        // Vertices in one row. With 2 columns it is 3, so the cell at i = 1, j = 1 starts at
        // vertex 4 and has the corners 4, 5, 8 and 7.
        const auto stride = static_cast<std::uint32_t>(cols + 1);
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                const std::uint32_t at =
                    first + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
                Quad(at, at + 1, at + stride + 1, at + stride);
            }
        }
    }

    void Store(Mesh& mesh) {
        // Clear keeps the old submesh count, hence the reset to one. Vertices go in before the
        // rest because Mesh checks the other lists against them; in another order they would be
        // refused.
        mesh.Clear();
        mesh.SetSubMeshCount(1);
        mesh.SetVertices(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUVs(std::move(uvs));
        mesh.SetTriangles(std::move(indices));
    }

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
};

// Unit direction in the x-z plane: angle 0 points along +z, a quarter turn along +x.
glm::vec3 Ring(float angle) {
    return {std::sin(angle), 0, std::cos(angle)};
}

// Rings of a surface of revolution about y: for each ring its height, radius and the normal's (radial, y)
// parts, from bottom to top; uv v runs from `v0` to `v1` over them.
struct RingSpec {
    float y;
    // Exactly 0 marks a pole, which Revolve closes with single triangles.
    float radius;
    float normalRadial;
    float normalY;
    float v;
};

// Each ring gets segments + 1 vertices: the last repeats the first one's place with u = 1 instead
// of 0. Without it the final segment would run the whole texture backwards.
void Revolve(Builder& b, const std::vector<RingSpec>& rings, int segments) {
    const auto first = static_cast<std::uint32_t>(b.positions.size());
    for (const RingSpec& ring : rings) {
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 around = Ring(angle);
            const glm::vec3 normal = around * ring.normalRadial + glm::vec3(0, ring.normalY, 0);
            b.Add(around * ring.radius + glm::vec3(0, ring.y, 0), normal,
                  {static_cast<float>(s) / static_cast<float>(segments), ring.v});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t at =
                first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            // At a pole the ring's vertices share one position, so one half of each quad would
            // have no area; a single triangle is made instead. The exact comparison relies on
            // callers writing a literal 0 there.
            const bool bottomPoint = rings[r].radius == 0;
            const bool topPoint = rings[r + 1].radius == 0;
            if (bottomPoint) {
                b.Triangle(at, at + stride, at + stride + 1);
            } else if (topPoint) {
                b.Triangle(at, at + 1, at + stride);
            } else {
                b.Quad(at, at + 1, at + stride + 1, at + stride);
            }
        }
    }
}

// The rim is added anew instead of sharing the side's vertices, whose normals point outwards
// rather than along y. The uvs lay the disc in the texture's square: angle 0 maps to (0.5, 1), a
// quarter turn to (1, 0.5).
void Cap(Builder& b, float y, float radius, float normalY, int segments) {
    const auto centre = b.Add({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(b.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const glm::vec3 around = Ring(2 * kPi * static_cast<float>(s) / static_cast<float>(segments));
        b.Add(around * radius + glm::vec3(0, y, 0), {0, normalY, 0},
              {0.5f + around.x * 0.5f, 0.5f + around.z * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        b.Triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1);
    }
}

}  // namespace

// Six separate faces of 4 vertices, 24 in all, so each has a flat normal and the full uv range.
void MeshBuilder::Box(Mesh& mesh, glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    // Each face: origin corner, the two edge vectors, the outward normal.
    b.Grid({h.x, -h.y, -h.z}, {0, 0, size.z}, {0, size.y, 0}, {1, 0, 0}, 1, 1);
    b.Grid({-h.x, -h.y, h.z}, {0, 0, -size.z}, {0, size.y, 0}, {-1, 0, 0}, 1, 1);
    b.Grid({-h.x, h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, {0, 1, 0}, 1, 1);
    b.Grid({-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, 0, -size.z}, {0, -1, 0}, 1, 1);
    b.Grid({h.x, -h.y, h.z}, {-size.x, 0, 0}, {0, size.y, 0}, {0, 0, 1}, 1, 1);
    b.Grid({-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1}, 1, 1);
    b.Store(mesh);
}

void MeshBuilder::Sphere(Mesh& mesh, float radius, int segments, int rings) {
    segments = std::max(3, segments);
    // Two rings are the least that give a body: both poles and the equator between them.
    rings = std::max(2, rings);
    std::vector<RingSpec> specs;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom
        const float y = -std::cos(polar);
        // The sine of a rounded pi is not quite 0, so the poles are set by hand for Revolve to
        // recognise them.
        const float around = r == 0 || r == rings ? 0.0f : std::sin(polar);
        // On a unit sphere the normal equals the position, so the same pair serves for both,
        // scaled by the radius for the position.
        specs.push_back(
            {y * radius, around * radius, around, y, static_cast<float>(r) / static_cast<float>(rings)});
    }
    Builder b;
    Revolve(b, specs, segments);
    b.Store(mesh);
}

void MeshBuilder::Capsule(Mesh& mesh, float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // Half the straight part. A height below two radii makes it 0, and the shape becomes a sphere
    // of that radius, taller than asked.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const float total = 2 * half + 2 * radius;
    std::vector<RingSpec> specs;
    auto add = [&](float y, float ringRadius, float nr, float ny) {
        // v follows height, not arc length. With radius 0.5 and height 2, half is 0.5 and total 2,
        // so the straight part runs from v 0.25 to 0.75.
        specs.push_back({y, ringRadius, nr, ny, total > 0 ? (y + half + radius) / total : 0});
    };
    for (int r = 0; r <= capRings; ++r) {
        const float polar = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
        const float ny = -std::cos(polar);
        const float nr = r == 0 ? 0.0f : std::sin(polar);
        add(-half + ny * radius, nr * radius, nr, ny);
    }
    // The equator comes a second time, raised to +half. Revolve joins it to the lower one, and
    // that band is the straight side.
    for (int r = 0; r <= capRings; ++r) {
        const float polar = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(capRings);
        const float ny = -std::cos(polar);
        const float nr = r == capRings ? 0.0f : std::sin(polar);
        add(half + ny * radius, nr * radius, nr, ny);
    }
    Builder b;
    Revolve(b, specs, segments);
    b.Store(mesh);
}

void MeshBuilder::Cylinder(Mesh& mesh, float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float half = height * 0.5f;
    Builder b;
    // Two rings with purely radial normals make the side; the caps bring the vertical ones.
    Revolve(b, {{-half, radius, 1, 0, 0}, {half, radius, 1, 0, 1}}, segments);
    Cap(b, half, radius, 1, segments);
    Cap(b, -half, radius, -1, segments);
    b.Store(mesh);
}

// u runs along x and v along z. The default 10 subdivisions give 11 x 11 = 121 vertices.
void MeshBuilder::Plane(Mesh& mesh, glm::vec2 size, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    Builder b;
    b.Grid({-size.x * 0.5f, 0, -size.y * 0.5f}, {size.x, 0, 0}, {0, 0, size.y}, {0, 1, 0}, subdivisions,
           subdivisions);
    b.Store(mesh);
}

void MeshBuilder::Quad(Mesh& mesh, glm::vec2 size) {
    Builder b;
    b.Grid({-size.x * 0.5f, -size.y * 0.5f, 0}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1}, 1, 1);
    b.Store(mesh);
}

// The shape functions are called with the mesh alone, so the default arguments in the header set
// each primitive's size and detail.
Ref<Mesh> MeshBuilder::Create(Engine& engine, PrimitiveType type) {
    Ref<Mesh> mesh = engine.CreateAsset<Mesh>(engine);
    switch (type) {
        case PrimitiveType::Box:
            Box(*mesh);
            mesh->SetName("Box");
            break;
        case PrimitiveType::Sphere:
            Sphere(*mesh);
            mesh->SetName("Sphere");
            break;
        case PrimitiveType::Capsule:
            Capsule(*mesh);
            mesh->SetName("Capsule");
            break;
        case PrimitiveType::Cylinder:
            Cylinder(*mesh);
            mesh->SetName("Cylinder");
            break;
        case PrimitiveType::Plane:
            Plane(*mesh);
            mesh->SetName("Plane");
            break;
        case PrimitiveType::Quad:
            Quad(*mesh);
            mesh->SetName("Quad");
            break;
    }
    return mesh;
}

}  // namespace kiln
