#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Asset.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"

namespace kiln {

class Engine;
class Log;

// Vertex positions with optional normals, uvs and colours (each either empty or one per vertex), and
// triangle lists, one per submesh. A triangle's front is the side from which its vertices run clockwise.
class Mesh : public Asset {
public:
    explicit Mesh(Engine& engine);

    std::string_view kind() const override { return "Mesh"; }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    std::size_t vertexCount() const { return vertices_.size(); }

    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uv);
    void SetColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    const std::vector<std::uint32_t>& GetTriangles(int submesh = 0) const;
    // Refused (and logged) when the count is no multiple of three or an index names no vertex.
    bool SetTriangles(std::vector<std::uint32_t> triangles, int submesh = 0);
    // Every submesh's triangles in one list.
    std::vector<std::uint32_t> triangles() const;
    std::size_t triangleCount() const;

    // Area-weighted normals from the triangles (vertices shared between faces are smoothed).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // Drops every vertex and triangle.
    void Clear();

    // Rises with every change, so that caches of derived data know when to redo it.
    std::uint64_t version() const { return version_; }
    // Whether an attribute is there for every vertex.
    bool hasNormals() const { return !normals_.empty() && normals_.size() == vertices_.size(); }
    bool hasUVs() const { return !uv_.empty() && uv_.size() == vertices_.size(); }
    bool hasColors() const { return !colors_.empty() && colors_.size() == vertices_.size(); }
    // False when a submesh names a vertex that is no longer there (vertices shrank after SetTriangles).
    bool TrianglesValid(int submesh) const;

private:
    void Touch() { ++version_; }
    bool CheckAttribute(std::size_t count, const char* what) const;

    Log* log_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> submeshes_;
    std::vector<std::uint32_t> maxIndex_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace kiln
