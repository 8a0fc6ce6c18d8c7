/*
 * Builds a room from a JSON description and the glTF model it names, and keeps it as flat vertex
 * and triangle arrays with one list of pieces over them. Load parses the JSON, lets TakeNodes copy
 * the model's meshes into room space and release the engine's assets, then passes each copied mesh
 * to AddPiece with the category found under its node name. Lights, ambient, north, start pose and
 * boxes are applied after the pieces. An unreadable file, bad JSON or a missing model ends the
 * load with an error, while an absent optional field leaves a default in place.
 */
#include "engine/ar/VirtualRoom.h"

#include <cmath>
#include <glm/geometric.hpp>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/JsonDocument.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"

namespace kiln {
namespace {

// Limit passed to the read of the JSON text: 32 * 2^20 = 33,554,432 bytes. The glTF beside it is
// not held to it here.
constexpr std::uint64_t kMaxRoomBytes = 32u << 20;

// A missing key or an array of another length leaves `out` untouched, so callers that ignore the
// result keep the default they put there. Components are written as they are read, so `out` is
// sure to be whole only when this returns true.
bool ReadVec3(const OrderedJson& json, const char* key, glm::vec3& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() != 3) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(*it)[i].is_number()) {
            return false;
        }
        out[static_cast<int>(i)] = (*it)[i].get<float>();
    }
    return true;
}

// A value of another type counts as missing: "range": "5" gives the fallback, not 5.
float ReadFloat(const OrderedJson& json, const char* key, float fallback) {
    auto it = json.find(key);
    return it != json.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string ReadText(const OrderedJson& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Both corners go through locals, so `out` changes only once min and max have both been read.
bool ReadBox(const OrderedJson& json, const char* key, Bounds& out) {
    auto it = json.find(key);
    glm::vec3 lo;
    glm::vec3 hi;
    if (it == json.end() || !it->is_object() || !ReadVec3(*it, "min", lo) || !ReadVec3(*it, "max", hi)) {
        return false;
    }
    out.SetMinMax(lo, hi);
    return true;
}

// Entries that are not objects are skipped, and the remaining lights keep their order in the file.
void ReadLights(const OrderedJson& json, std::vector<RoomLight>& lights) {
    auto it = json.find("lights");
    if (it == json.end() || !it->is_array()) {
        return;
    }
    for (const OrderedJson& entry : *it) {
        if (!entry.is_object()) {
            continue;
        }
        RoomLight light;
        light.name = ReadText(entry, "name");
        // Any kind but "point", a missing one included, makes a directional light.
        light.kind =
            ReadText(entry, "kind") == "point" ? RoomLight::Kind::Point : RoomLight::Kind::Directional;
        ReadVec3(entry, "position", light.position);
        glm::vec3 direction(0, -1, 0);
        // A direction of almost no length cannot be normalized, so the light then keeps the one it
        // was constructed with.
        if (ReadVec3(entry, "direction", direction) && glm::length(direction) > 1e-6f) {
            light.direction = glm::normalize(direction);
        }
        glm::vec3 color(1, 1, 1);
        ReadVec3(entry, "color", color);
        light.color = {color.x, color.y, color.z, 1};
        light.intensity = ReadFloat(entry, "intensity", 1);
        light.range = ReadFloat(entry, "range", 10);
        light.temperature = ReadFloat(entry, "temperature", 6500);
        lights.push_back(light);
    }
}

struct PieceInfo {
    std::string category;
    std::map<std::string, float> confusions;
};

// Keyed by node name for the lookup in Load. When two entries name the same node, the later one
// replaces the earlier whole, confusions included.
std::map<std::string, PieceInfo> ReadPieces(const OrderedJson& json) {
    std::map<std::string, PieceInfo> pieces;
    auto it = json.find("pieces");
    if (it == json.end() || !it->is_array()) {
        return pieces;
    }
    for (const OrderedJson& entry : *it) {
        if (!entry.is_object()) {
            continue;
        }
        PieceInfo info;
        info.category = ReadText(entry, "category");
        if (auto confusions = entry.find("confusions");
            confusions != entry.end() && confusions->is_object()) {
            for (const auto& [category, share] : confusions->items()) {
                if (share.is_number()) {
                    info.confusions[category] = share.get<float>();
                }
            }
        }
        pieces[ReadText(entry, "node")] = info;
    }
    return pieces;
}

// One node's geometry in room space. The indices count from this mesh's own first vertex, colors
// has an entry for each vertex, and normals is either as long as positions or empty when the mesh
// had none.
struct NodeMesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
};

// Every node with a mesh, posed in the room (node poses applied down the tree), then the model's assets
// are released: the room keeps plain arrays.
std::vector<NodeMesh> TakeNodes(Engine& engine, Model& model) {
    std::vector<glm::mat4> world(model.nodes.size(), glm::mat4(1));
    std::vector<NodeMesh> out;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const Model::Node& node = model.nodes[i];
        const glm::mat4 local = glm::translate(glm::mat4(1), node.position) * glm::mat4_cast(node.rotation) *
                                glm::scale(glm::mat4(1), node.scale);
        // Nodes come parents first.
        world[i] = node.parent >= 0 && static_cast<std::size_t>(node.parent) < i
                       ? world[static_cast<std::size_t>(node.parent)] * local
                       : local;
        // Tested only after world[i] is set, because children of a node without a mesh still need
        // its pose.
        if (node.mesh < 0 || static_cast<std::size_t>(node.mesh) >= model.meshes.size()) {
            continue;
        }
        const Mesh* mesh = model.meshes[static_cast<std::size_t>(node.mesh)].get();
        if (mesh == nullptr) {
            continue;
        }
        NodeMesh taken;
        taken.name = node.name;
        // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale
        // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalized; the plain
        // matrix would give (2, 1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world[i])));
        // Material colours are baked into the vertices, since the room keeps no materials. A
        // vertex shared by several submeshes takes the colour of the last one with a material, and
        // a vertex without any stays white.
        std::vector<Color> tints(mesh->vertexCount(), Color::White());
        const auto& materials = model.meshMaterials[static_cast<std::size_t>(node.mesh)];
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const Material* material = static_cast<std::size_t>(s) < materials.size()
                                           ? materials[static_cast<std::size_t>(s)].get()
                                           : nullptr;
            for (std::uint32_t index : mesh->GetTriangles(s)) {
                taken.indices.push_back(index);
                if (material != nullptr) {
                    tints[index] = material->color();
                }
            }
        }
        for (std::size_t v = 0; v < mesh->vertexCount(); ++v) {
            taken.positions.push_back(glm::vec3(world[i] * glm::vec4(mesh->vertices()[v], 1)));
            if (mesh->hasNormals()) {
                const glm::vec3 n = normalMatrix * mesh->normals()[v];
                const float length = glm::length(n);
                taken.normals.push_back(length > 1e-12f ? n / length : glm::vec3(0, 1, 0));
            }
            taken.colors.push_back((mesh->hasColors() ? mesh->colors()[v] : Color::White()) * tints[v]);
        }
        out.push_back(std::move(taken));
    }
    // Released only after the loop over all nodes, as several nodes may use one mesh and each
    // makes its own posed copy. The model goes last because these lists belong to it, and the
    // caller must not use it afterwards.
    for (auto& mesh : model.meshes) {
        if (Mesh* m = mesh.get()) {
            engine.Destroy(*m);
        }
    }
    for (auto& material : model.materials) {
        if (Material* m = material.get()) {
            engine.Destroy(*m);
        }
    }
    for (auto& texture : model.textures) {
        if (Texture2D* t = texture.get()) {
            engine.Destroy(*t);
        }
    }
    engine.Destroy(model);
    return out;
}

}  // namespace

std::optional<VirtualRoom> VirtualRoom::Load(Engine& engine, const std::filesystem::path& jsonFile,
                                             std::string& error) {
    std::string text;
    if (FileStatus read = Files::ReadText(jsonFile, text, kMaxRoomBytes); !read) {
        error = "cannot read " + jsonFile.string() + ": " + read.message;
        return std::nullopt;
    }
    std::string parseError;
    std::optional<OrderedJson> json = ParseJsonDocument(text, &parseError);
    if (!json || !json->is_object()) {
        error = jsonFile.string() + " is no JSON object" + (parseError.empty() ? "" : ": " + parseError);
        return std::nullopt;
    }
    const std::string model = ReadText(*json, "model");
    if (model.empty()) {
        error = jsonFile.string() + " names no \"model\"";
        return std::nullopt;
    }
    std::string modelError;
    // The model's path is taken relative to the folder of the JSON file.
    const std::filesystem::path modelFile = jsonFile.parent_path() / model;
    Ref<Model> loaded = GltfLoader::Load(engine, modelFile, modelError);
    if (!loaded) {
        error = modelFile.string() + ": " + modelError;
        return std::nullopt;
    }
    std::vector<NodeMesh> meshes = TakeNodes(engine, *loaded);

    VirtualRoom room;
    room.name_ = ReadText(*json, "name");
    // Entries are matched to nodes by exact name. A node without an entry still becomes a piece,
    // with an empty category that ObjectDetector::Detectable rejects; an entry without a node has
    // no effect.
    const std::map<std::string, PieceInfo> infos = ReadPieces(*json);
    for (NodeMesh& mesh : meshes) {
        auto info = infos.find(mesh.name);
        const std::size_t index = room.AddPiece(mesh.name, info != infos.end() ? info->second.category : "",
                                                mesh.positions, mesh.indices, mesh.normals, mesh.colors);
        if (info != infos.end()) {
            room.pieces_[index].confusions = info->second.confusions;
        }
    }
    ReadLights(*json, room.lights_);
    glm::vec3 ambient(0.4f);
    if (ReadVec3(*json, "ambient", ambient)) {
        room.ambient_ = {ambient.x, ambient.y, ambient.z, 1};
    }
    glm::vec3 north(0, 0, 1);
    if (ReadVec3(*json, "north", north)) {
        room.SetNorth(north);
    }
    if (auto start = json->find("start"); start != json->end() && start->is_object()) {
        glm::vec3 position = room.startPosition_;
        ReadVec3(*start, "position", position);
        room.SetStart(position, ReadFloat(*start, "yaw", 0), ReadFloat(*start, "pitch", 0));
    }
    // Must follow the AddPiece calls, which grow bounds_ themselves: the file's box replaces their
    // union instead of being merged into it.
    Bounds box;
    if (ReadBox(*json, "bounds", box)) {
        room.bounds_ = box;
        room.boundsSet_ = true;
    }
    ReadBox(*json, "freeFloor", room.freeFloor_);
    return room;
}

// Appends a piece and returns its index. Its triangles form one contiguous run, firstTriangle to
// firstTriangle + triangleCount - 1, and its indices are shifted by the vertices already present:
// after 8 vertices, triangle (0, 1, 2) is stored as (8, 9, 10).
std::size_t VirtualRoom::AddPiece(std::string name, std::string category,
                                  const std::vector<glm::vec3>& positions,
                                  const std::vector<std::uint32_t>& triangles,
                                  const std::vector<glm::vec3>& normals, const std::vector<Color>& colors) {
    const auto base = static_cast<std::uint32_t>(positions_.size());
    const std::size_t pieceIndex = pieces_.size();
    RoomPiece piece;
    piece.name = std::move(name);
    piece.category = std::move(category);
    piece.firstTriangle = static_cast<std::uint32_t>(triangleCount());

    positions_.insert(positions_.end(), positions.begin(), positions.end());
    // Normals or colours whose count differs from the positions are ignored as a whole. The zero
    // normals stored instead are filled in from the faces below.
    const bool withNormals = normals.size() == positions.size();
    const bool withColors = colors.size() == positions.size();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        normals_.push_back(withNormals ? normals[i] : glm::vec3(0));
        colors_.push_back(withColors ? colors[i] : Color::White());
    }
    bool first = true;
    // One or two indices left over at the end make no triangle and are dropped.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t];
        const std::uint32_t b = triangles[t + 1];
        const std::uint32_t c = triangles[t + 2];
        // Skipped before anything is appended, so that indices_ (three a triangle), trianglePiece_
        // and faceNormals_ (one each) stay in step.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) {
            continue;
        }
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
        trianglePiece_.push_back(static_cast<std::uint32_t>(pieceIndex));
        // The winding decides the front: corners (0,0,0), (0,0,1), (1,0,0) give (0, 1, 0), facing
        // up. A triangle without area is kept with a zero normal, which SurfaceRasterizer skips.
        const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        const float length = glm::length(face);
        const glm::vec3 normal = length > 1e-12f ? face / length : glm::vec3(0);
        faceNormals_.push_back(normal);
        // A vertex shared by several triangles ends up with the normal of the last one, not an
        // average.
        if (!withNormals) {
            for (std::uint32_t corner : {a, b, c}) {
                normals_[base + corner] = normal;
            }
        }
        for (std::uint32_t corner : {a, b, c}) {
            // The box starts at the first corner used, so neither the origin nor vertices outside
            // every triangle stretch it.
            if (first) {
                piece.bounds = Bounds{positions[corner], glm::vec3(0)};
                first = false;
            } else {
                piece.bounds.Encapsulate(positions[corner]);
            }
        }
        ++piece.triangleCount;
    }
    // The first piece with triangles sets the room's box and later ones widen it; a piece without
    // triangles leaves it alone.
    if (!boundsSet_ && !first) {
        bounds_ = piece.bounds;
        boundsSet_ = true;
    } else if (!first) {
        bounds_.Encapsulate(piece.bounds.min());
        bounds_.Encapsulate(piece.bounds.max());
    }
    pieces_.push_back(std::move(piece));
    return pieceIndex;
}

// Linear search by exact name. Names may repeat, and the first piece added wins.
int VirtualRoom::FindPiece(std::string_view name) const {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void VirtualRoom::SetPieceCategory(std::size_t piece, std::string category) {
    if (piece < pieces_.size()) {
        pieces_[piece].category = std::move(category);
    }
}

// Only the horizontal part counts: (3, 7, 4) becomes (0.6, 0, 0.8). A vertical, zero or non-finite
// vector leaves the previous north.
void VirtualRoom::SetNorth(glm::vec3 north) {
    north.y = 0;
    if (glm::length(north) > 1e-6f && std::isfinite(glm::length(north))) {
        north_ = glm::normalize(north);
    }
}

void VirtualRoom::SetStart(glm::vec3 position, float yaw, float pitch) {
    startPosition_ = position;
    startYaw_ = yaw;
    startPitch_ = pitch;
}

}  // namespace kiln
