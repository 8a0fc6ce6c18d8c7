#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Color.h"

namespace kiln {

class Engine;

// One named piece of the room (a node of its model): the sofa, the floor, a chair.
struct RoomPiece {
    std::string name;
    // What object detection calls it ("chair", "table", "floor"); empty when the room gives none.
    std::string category;
    // Other categories a detector takes it for, each as a share of the confidence of its own.
    std::map<std::string, float> confusions;
    std::uint32_t firstTriangle = 0;
    std::uint32_t triangleCount = 0;
    Bounds bounds;
};

// A light of the room, for the light estimate (the model has its light baked in already).
struct RoomLight {
    enum class Kind { Directional, Point };
    std::string name;
    Kind kind = Kind::Directional;
    glm::vec3 position{0, 0, 0};
    glm::vec3 direction{0, -1, 0};  // unit, the way the light travels (directional lights)
    Color color = Color::White();
    float intensity = 1;
    float range = 10;  // metres (point lights)
    float temperature = 6500;
};

// The world the simulated phone's camera sees: triangles in the room's own axes (kiln's: x right, y up,
// z forward, metres; a triangle's front is the side cross(b - a, c - a) points out of), grouped into
// pieces, with the facts the AR session needs beside them (lights, north, where the phone starts).
class VirtualRoom {
public:
    // Reads the room's JSON and the glTF model it names (relative to the JSON's folder) through the
    // renderer's glTF loader; each node with a mesh becomes a piece, its vertex colours times its
    // material's colour. The loaded assets are released again. On failure returns nothing with the
    // reason in `error`.
    static std::optional<VirtualRoom> Load(Engine& engine, const std::filesystem::path& jsonFile,
                                           std::string& error);

    // Adds a piece made in code (tests, generated rooms); triangles index `positions`, three a triangle.
    // Normals and colours may be empty (face normals, white). Returns the piece's index.
    std::size_t AddPiece(std::string name, std::string category, const std::vector<glm::vec3>& positions,
                         const std::vector<std::uint32_t>& triangles,
                         const std::vector<glm::vec3>& normals = {}, const std::vector<Color>& colors = {});

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    // Three indices into positions() a triangle, piece after piece.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    // The piece a triangle belongs to.
    std::uint32_t PieceOf(std::size_t triangle) const { return trianglePiece_[triangle]; }
    // Unit, out of the triangle's front; zero for a degenerate triangle.
    glm::vec3 FaceNormal(std::size_t triangle) const { return faceNormals_[triangle]; }
    glm::vec3 Vertex(std::size_t triangle, int corner) const {
        return positions_[indices_[triangle * 3 + static_cast<std::size_t>(corner)]];
    }

    const std::vector<RoomPiece>& pieces() const { return pieces_; }
    // -1 when no piece has that name.
    int FindPiece(std::string_view name) const;
    void SetPieceCategory(std::size_t piece, std::string category);

    std::vector<RoomLight>& lights() { return lights_; }
    const std::vector<RoomLight>& lights() const { return lights_; }
    Color ambient() const { return ambient_; }
    void SetAmbient(Color ambient) { ambient_ = ambient; }

    // The room's north as a horizontal unit vector (default +z).
    glm::vec3 north() const { return north_; }
    void SetNorth(glm::vec3 north);
    // Where the phone starts: a position and a yaw and pitch in degrees.
    glm::vec3 startPosition() const { return startPosition_; }
    float startYaw() const { return startYaw_; }
    float startPitch() const { return startPitch_; }
    void SetStart(glm::vec3 position, float yaw, float pitch);

    // The box around everything; the free floor is where the desk fits (informative).
    Bounds bounds() const { return bounds_; }
    Bounds freeFloor() const { return freeFloor_; }

private:
    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::uint32_t> trianglePiece_;
    std::vector<glm::vec3> faceNormals_;
    std::vector<RoomPiece> pieces_;
    std::vector<RoomLight> lights_;
    Color ambient_{0.4f, 0.4f, 0.4f, 1};
    glm::vec3 north_{0, 0, 1};
    glm::vec3 startPosition_{0, 1.4f, 0};
    float startYaw_ = 0;
    float startPitch_ = 0;
    Bounds bounds_;
    bool boundsSet_ = false;
    Bounds freeFloor_;
};

}  // namespace kiln
