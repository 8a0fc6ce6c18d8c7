/*
 * Holds a mesh's vertex attributes and submesh triangle lists, and refuses lists that don't fit
 * the vertices. Vertices have to be set first, because normals, uvs, colours and triangle indices
 * are checked against the vertex count of that moment. Replacing the vertices later leaves the
 * other lists as they are, so readers ask hasNormals and its siblings or TrianglesValid before
 * using them. Accepted changes go through Touch, which is how caches notice them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace kiln {

// One empty submesh exists from the start, so SetTriangles works on a new mesh with its default
// submesh 0. maxIndex_ runs parallel to submeshes_ and must keep its size.
Mesh::Mesh(Engine& engine) : log_(&engine.log()), submeshes_(1), maxIndex_(1, 0) {}

// An empty list passes, which is how an attribute is removed again.
bool Mesh::CheckAttribute(std::size_t count, const char* what) const {
    if (count == 0 || count == vertices_.size()) {
        return true;
    }
    log_->Error("Mesh '{}': {} has {} entries for {} vertices", name(), what, count, vertices_.size());
    return false;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    if (CheckAttribute(normals.size(), "the normal list")) {
        normals_ = std::move(normals);
        Touch();
    }
}

void Mesh::SetUVs(std::vector<glm::vec2> uv) {
    if (CheckAttribute(uv.size(), "the uv list")) {
        uv_ = std::move(uv);
        Touch();
    }
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (CheckAttribute(colors.size(), "the colour list")) {
        colors_ = std::move(colors);
        Touch();
    }
}

// Shrinking drops the last submeshes with their triangles, growing adds empty ones, and zero or
// less still leaves one.
void Mesh::SetSubMeshCount(int count) {
    const auto size = static_cast<std::size_t>(std::max(1, count));
    submeshes_.resize(size);
    maxIndex_.resize(size, 0);
    Touch();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const {
    // A lasting empty list, so that a bad submesh number can still return a reference.
    static const std::vector<std::uint32_t> none;
    if (submesh < 0 || submesh >= subMeshCount()) {
        return none;
    }
    return submeshes_[static_cast<std::size_t>(submesh)];
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        log_->Error("Mesh '{}': SetTriangles for submesh {} of {}", name(), submesh, subMeshCount());
        return false;
    }
    if (triangles.size() % 3 != 0) {
        log_->Error("Mesh '{}': {} triangle indices is no multiple of 3", name(), triangles.size());
        return false;
    }
    std::uint32_t maxIndex = 0;
    for (std::uint32_t index : triangles) {
        maxIndex = std::max(maxIndex, index);
    }
    // An empty list leaves maxIndex at 0, which would fail this test on a mesh without vertices;
    // it is let through so that a submesh can be emptied.
    if (!triangles.empty() && maxIndex >= vertices_.size()) {
        log_->Error("Mesh '{}': triangle index {} names no vertex (there are {})", name(), maxIndex,
                    vertices_.size());
        return false;
    }
    submeshes_[static_cast<std::size_t>(submesh)] = std::move(triangles);
    maxIndex_[static_cast<std::size_t>(submesh)] = maxIndex;
    Touch();
    return true;
}

bool Mesh::TrianglesValid(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        return false;
    }
    const auto& list = submeshes_[static_cast<std::size_t>(submesh)];
    // The remembered largest index makes this one comparison instead of a walk over the list.
    return list.empty() || maxIndex_[static_cast<std::size_t>(submesh)] < vertices_.size();
}

// Indices are joined unchanged, since the submeshes all index the same vertices.
std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    for (const auto& list : submeshes_) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

std::size_t Mesh::triangleCount() const {
    std::size_t count = 0;
    for (const auto& list : submeshes_) {
        count += list.size() / 3;
    }
    return count;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0));
    for (int submesh = 0; submesh < subMeshCount(); ++submesh) {
        // Stale indices would read past the end of vertices_.
        if (!TrianglesValid(submesh)) {
            continue;
        }
        const auto& list = submeshes_[static_cast<std::size_t>(submesh)];
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const glm::vec3 a = vertices_[list[i]];
            const glm::vec3 b = vertices_[list[i + 1]];
            const glm::vec3 c = vertices_[list[i + 2]];
            // Out of the front, by the winding rule; its length weights by area.
            const glm::vec3 face = glm::cross(b - a, c - a);
            normals[list[i]] += face;
            normals[list[i + 1]] += face;
            normals[list[i + 2]] += face;
        }
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex in no triangle, or whose faces cancel out, has no direction to normalise; it
        // gets straight up instead of a division by zero.
        n = length > 1e-20f ? n / length : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    glm::vec3 lo = vertices_.front();
    glm::vec3 hi = vertices_.front();
    for (const glm::vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

// The number of submeshes stays; just their lists are emptied.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    for (auto& list : submeshes_) {
        list.clear();
    }
    std::fill(maxIndex_.begin(), maxIndex_.end(), 0);
    bounds_ = Bounds{};
    Touch();
}

}  // namespace kiln
