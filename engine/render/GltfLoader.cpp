/*
 * Turns a glTF or GLB file into a Model asset holding textures, materials, meshes and a flat list
 * of nodes. GltfLoader::Load reads the bytes through GltfFiles, lets tinygltf parse them, then
 * converts textures, materials, meshes and nodes in that order, because each stage looks up
 * results of earlier ones by their glTF index. Unusable textures become empty entries so that the
 * indices still match, whereas an unreadable mesh fails the whole load and destroys the assets
 * made so far.
 */
#include "engine/render/GltfLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/GltfFiles.h"

namespace kiln {
namespace {

// One accessor's elements as floats (normalised integers scaled to 0..1), or false when it is malformed.
bool ReadFloats(const tinygltf::Model& m, int accessorIndex, int components, std::vector<float>& out) {
    // Callers pass -1 for an absent attribute, which ends here as an ordinary failure.
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= m.accessors.size()) {
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessorIndex)];
    const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    // An accessor may hold more components than asked for: reading 3 from a VEC4 takes the first
    // three and skips the rest.
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size() ||
        have < components) {
        return false;
    }
    const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size()) {
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (size <= 0) {
        return false;
    }
    const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(have);
    // A stride of zero means tightly packed. Positions interleaved with normals, all floats, have
    // an element of 12 bytes and a stride of 24.
    const std::size_t stride = view.byteStride > 0 ? view.byteStride : element;
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: 100 such positions from offset
    // 0 end at 24 * 99 + 12 = 2388. Testing the count first keeps count - 1 from wrapping on an
    // empty accessor, which reads successfully as no values.
    if (a.count > 0 && (start + stride * (a.count - 1) + element > data.size() ||
                        start + stride * (a.count - 1) + element > view.byteOffset + view.byteLength)) {
        return false;
    }
    out.resize(a.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* q = p + static_cast<std::size_t>(c) * static_cast<std::size_t>(size);
            float v = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied with memcpy because the data need not be aligned for a float.
                    std::memcpy(&v, q, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // A normalised byte of 128 becomes 128 / 255, about 0.502; without the flag it
                    // stays 128.
                    v = a.normalized ? static_cast<float>(*q) / 255.0f : static_cast<float>(*q);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s = 0;
                    std::memcpy(&s, q, 2);
                    v = a.normalized ? static_cast<float>(s) / 65535.0f : static_cast<float>(s);
                    break;
                }
                default:
                    // Other component types are refused. The output has already been resized by
                    // now, so callers must not use it after a false result.
                    return false;
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
        }
    }
    return true;
}

// Widens an accessor's scalar indices to 32 bits. The values are relative to their own primitive;
// MakeMesh checks their range and shifts them.
bool ReadIndices(const tinygltf::Model& m, int accessorIndex, std::vector<std::uint32_t>& out) {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= m.accessors.size()) {
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(accessorIndex)];
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size() ||
        a.type != TINYGLTF_TYPE_SCALAR) {
        return false;
    }
    const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size()) {
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (size != 1 && size != 2 && size != 4) {
        return false;
    }
    const std::size_t stride = view.byteStride > 0 ? view.byteStride : static_cast<std::size_t>(size);
    const std::size_t start = view.byteOffset + a.byteOffset;
    if (a.count > 0 && start + stride * (a.count - 1) + static_cast<std::size_t>(size) > data.size()) {
        return false;
    }
    out.resize(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        // Starts at zero because a one- or two-byte index fills only part of it. On a
        // little-endian machine the bytes 34 12 give 0x1234.
        std::uint32_t v = 0;
        std::memcpy(&v, p, static_cast<std::size_t>(size));
        out[i] = v;
    }
    return true;
}

// Converts one glTF texture to RGBA with 8 bits a channel. An empty Ref comes back when the
// texture, its image or the pixel data cannot be used, and loading goes on without it.
Ref<Texture2D> MakeTexture(Engine& engine, const tinygltf::Model& m, int textureIndex) {
    if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= m.textures.size()) {
        return {};
    }
    const tinygltf::Texture& t = m.textures[static_cast<std::size_t>(textureIndex)];
    if (t.source < 0 || static_cast<std::size_t>(t.source) >= m.images.size()) {
        return {};
    }
    const tinygltf::Image& image = m.images[static_cast<std::size_t>(t.source)];
    const int channels = image.component;
    const int bytes = image.bits == 16 ? 2 : 1;
    // The pixel loop below indexes without further checks, so it relies on this test that the
    // buffer covers width * height * channels * bytes.
    if (image.width <= 0 || image.height <= 0 || channels < 1 || channels > 4 ||
        image.image.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                                 static_cast<std::size_t>(channels * bytes)) {
        return {};
    }
    Ref<Texture2D> texture =
        engine.CreateAsset<Texture2D>(engine, image.width, image.height, TextureFormat::RGBA32);
    texture->SetName(image.name.empty() ? image.uri : image.name);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(image.width) *
                                   static_cast<std::size_t>(image.height) * 4);
    for (int y = 0; y < image.height; ++y) {
        // glTF images run from the top row; textures keep rows bottom first.
        const std::size_t from =
            static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width);
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.image.data() + (from + static_cast<std::size_t>(x)) *
                                                              static_cast<std::size_t>(channels * bytes);
            // Opaque black is the starting value, so a three-channel pixel keeps an alpha of 255.
            std::uint8_t c[4] = {0, 0, 0, 255};
            for (int k = 0; k < channels; ++k) {
                // For 16-bit samples this takes the second byte, the high one on a little-endian
                // machine, so 0xABCD becomes 0xAB.
                c[k] = p[k * bytes + (bytes - 1)];
            }
            if (channels <= 2) {
                // One or two channels mean grey, or grey with alpha. Alpha must be moved out of
                // c[1] before grey overwrites it: (200, 90) becomes (200, 200, 200, 90).
                c[3] = channels == 2 ? c[1] : 255;
                c[1] = c[0];
                c[2] = c[0];
            }
            std::memcpy(rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                       static_cast<std::size_t>(x)) *
                                          4,
                        c, 4);
        }
    }
    texture->LoadRawTextureData(rgba);
    texture->Apply();
    if (t.sampler >= 0 && static_cast<std::size_t>(t.sampler) < m.samplers.size()) {
        const tinygltf::Sampler& s = m.samplers[static_cast<std::size_t>(t.sampler)];
        if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) {
            texture->SetFilterMode(FilterMode::Point);
        }
        // One wrap mode serves both axes, so clamping on either axis clamps the two.
        if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ||
            s.wrapT == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) {
            texture->SetWrapMode(TextureWrapMode::Clamp);
        }
    }
    return texture;
}

Ref<Material> MakeMaterial(Engine& engine, const tinygltf::Material& source,
                           const std::vector<Ref<Texture2D>>& textures) {
    // Only the presence of the extension matters; nothing inside it is read.
    const bool unlit = source.extensions.contains("KHR_materials_unlit");
    Ref<Material> material =
        engine.CreateAsset<Material>(engine, unlit ? ShaderKind::Unlit : ShaderKind::Lit);
    material->SetName(source.name);
    const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
    if (factor.size() == 4) {
        material->SetColor({static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                            static_cast<float>(factor[2]), static_cast<float>(factor[3])});
    }
    const int textureIndex = source.pbrMetallicRoughness.baseColorTexture.index;
    // This list runs parallel to the glTF's textures, so the index applies directly. The entry
    // itself may be an empty Ref.
    if (textureIndex >= 0 && static_cast<std::size_t>(textureIndex) < textures.size()) {
        material->SetMainTexture(textures[static_cast<std::size_t>(textureIndex)]);
    }
    // An alpha mode other than these two leaves the new material's blend mode as it was created.
    if (source.alphaMode == "MASK") {
        material->SetBlendMode(BlendMode::Cutout);
        material->SetFloat(Material::kCutoff, static_cast<float>(source.alphaCutoff));
    } else if (source.alphaMode == "BLEND") {
        material->SetBlendMode(BlendMode::Transparent);
    }
    material->SetTwoSided(source.doubleSided);
    return material;
}

// Merges the triangle primitives of one glTF mesh into a single Mesh with shared vertex arrays and
// one submesh per primitive. The asset is created only after all primitives have been read, so a
// false result leaves nothing of this mesh to destroy.
bool MakeMesh(Engine& engine, const tinygltf::Model& m, const tinygltf::Mesh& source, Model& model,
              const std::vector<Ref<Material>>& materials, std::string& error) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<std::uint32_t>> submeshes;
    std::vector<Ref<Material>> used;
    // A vertex stream covers the whole mesh or is not set at all, so a single primitive without it
    // turns its flag off for all of them.
    bool allNormals = true;
    bool allUVs = true;
    bool allColors = true;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        // tinygltf uses -1 for a mode that was not set, and glTF's default is triangles. A skipped
        // primitive adds neither a submesh nor a material, which keeps the two lists in step.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
            continue;
        }
        auto attribute = [&](const char* name) {
            auto it = primitive.attributes.find(name);
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        std::vector<float> p;
        if (!ReadFloats(m, attribute("POSITION"), 3, p)) {
            error = "mesh '" + source.name + "' has no readable POSITION";
            return false;
        }
        // Where this primitive's vertices begin in the merged arrays.
        const std::size_t base = positions.size();
        const std::size_t count = p.size() / 3;
        for (std::size_t i = 0; i < count; ++i) {
            positions.emplace_back(p[i * 3], p[i * 3 + 1], p[i * 3 + 2]);
        }
        std::vector<float> n;
        if (ReadFloats(m, attribute("NORMAL"), 3, n) && n.size() == count * 3) {
            for (std::size_t i = 0; i < count; ++i) {
                normals.emplace_back(n[i * 3], n[i * 3 + 1], n[i * 3 + 2]);
            }
        } else {
            allNormals = false;
            // Placeholders fill the array up to the current vertex count, so the normals of a
            // later primitive still land at their own vertices.
            normals.resize(positions.size(), glm::vec3(0, 1, 0));
        }
        std::vector<float> t;
        if (ReadFloats(m, attribute("TEXCOORD_0"), 2, t) && t.size() == count * 2) {
            for (std::size_t i = 0; i < count; ++i) {
                // glTF measures v from the top, while textures here are stored bottom row first,
                // so 0.25 becomes 0.75. This has to stay in step with the row flip in MakeTexture.
                uvs.emplace_back(t[i * 2], 1 - t[i * 2 + 1]);
            }
        } else {
            allUVs = false;
            uvs.resize(positions.size(), glm::vec2(0));
        }
        std::vector<float> c;
        const int colorAccessor = attribute("COLOR_0");
        // Anything but VEC4 is read as three components and given an alpha of 1. An absent
        // accessor also picks 3, and ReadFloats then rejects it.
        const int colorComponents =
            colorAccessor >= 0 && static_cast<std::size_t>(colorAccessor) < m.accessors.size() &&
                    m.accessors[static_cast<std::size_t>(colorAccessor)].type == TINYGLTF_TYPE_VEC4
                ? 4
                : 3;
        if (ReadFloats(m, colorAccessor, colorComponents, c) &&
            c.size() == count * static_cast<std::size_t>(colorComponents)) {
            for (std::size_t i = 0; i < count; ++i) {
                const float* v = c.data() + i * static_cast<std::size_t>(colorComponents);
                colors.push_back({v[0], v[1], v[2], colorComponents == 4 ? v[3] : 1.0f});
            }
        } else {
            allColors = false;
            colors.resize(positions.size(), Color::White());
        }
        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            if (!ReadIndices(m, primitive.indices, indices)) {
                error = "mesh '" + source.name + "' has unreadable indices";
                return false;
            }
        } else {
            // Without an index accessor the vertices are used in order, three to a triangle.
            for (std::size_t i = 0; i < count; ++i) {
                indices.push_back(static_cast<std::uint32_t>(i));
            }
        }
        for (std::uint32_t& index : indices) {
            // Checked before the shift, since afterwards a bad index could point at another
            // primitive's vertices and go unnoticed.
            if (index >= count) {
                error = "mesh '" + source.name + "' has an index past its vertices";
                return false;
            }
            // If the first primitive had 24 vertices, index 5 of the second becomes 29.
            index += static_cast<std::uint32_t>(base);
        }
        // Drops an incomplete last triangle: 8 indices become 8 / 3 * 3 = 6.
        indices.resize(indices.size() / 3 * 3);
        submeshes.push_back(std::move(indices));
        const bool hasMaterial =
            primitive.material >= 0 && static_cast<std::size_t>(primitive.material) < materials.size();
        used.push_back(hasMaterial ? materials[static_cast<std::size_t>(primitive.material)]
                                   : Ref<Material>());
    }
    Ref<Mesh> mesh = engine.CreateAsset<Mesh>(engine);
    mesh->SetName(source.name);
    // At least one submesh is kept even when no primitive was usable; the material list is empty
    // in that case.
    mesh->SetSubMeshCount(static_cast<int>(std::max<std::size_t>(1, submeshes.size())));
    mesh->SetVertices(std::move(positions));
    if (allNormals) {
        mesh->SetNormals(std::move(normals));
    }
    if (allUVs) {
        mesh->SetUVs(std::move(uvs));
    }
    if (allColors) {
        mesh->SetColors(std::move(colors));
    }
    for (std::size_t s = 0; s < submeshes.size(); ++s) {
        mesh->SetTriangles(std::move(submeshes[s]), static_cast<int>(s));
    }
    // Done after the triangles are set, because face directions come from them. It applies to the
    // whole mesh, so primitives that brought their own normals are recalculated too.
    if (!allNormals) {
        mesh->RecalculateNormals();
    }
    // Both lists grow together and in glTF order, so a node's mesh index finds the mesh and its
    // materials alike.
    model.meshes.push_back(mesh);
    model.meshMaterials.push_back(std::move(used));
    return true;
}

// Destroys the assets a partly built model holds, but not the model itself, which Load destroys
// afterwards. The null checks are needed because MakeTexture may have left empty entries.
void Destroy(Engine& engine, Model& model) {
    for (auto& mesh : model.meshes) {
        if (mesh) {
            engine.Destroy(*mesh);
        }
    }
    for (auto& material : model.materials) {
        if (material) {
            engine.Destroy(*material);
        }
    }
    for (auto& texture : model.textures) {
        if (texture) {
            engine.Destroy(*texture);
        }
    }
}

}  // namespace

Ref<Model> GltfLoader::Load(Engine& engine, const std::filesystem::path& file, std::string& error) {
    // Must outlive the parse below: the reader's callbacks hold a pointer to this object.
    GltfFiles files(file);
    std::vector<std::uint8_t> bytes;
    if (FileStatus status = files.ReadModel(bytes); !status) {
        error = status.message;
        return {};
    }
    tinygltf::Model source;
    tinygltf::TinyGLTF reader;
    files.Install(reader);
    std::string warning;
    // The limit passed in ReadModel is 64 MiB, or 67108864 bytes, which fits an unsigned int.
    const auto length = static_cast<unsigned int>(bytes.size());
    const bool read =
        file.extension() == ".glb"
            ? reader.LoadBinaryFromMemory(&source, &error, &warning, bytes.data(), length, files.folder())
            : reader.LoadASCIIFromString(&source, &error, &warning,
                                         reinterpret_cast<const char*>(bytes.data()), length, files.folder());
    if (!read) {
        // A refused side file explains the failure better than the reader's own message, so its
        // reason comes first. The generic text is used when neither gave one.
        if (!files.refusal().empty()) {
            error = files.refusal();
        } else if (error.empty()) {
            error = "cannot read " + file.string();
        }
        return {};
    }
    Ref<Model> model = engine.CreateAsset<Model>();
    model->SetName(file.stem().string());
    for (std::size_t t = 0; t < source.textures.size(); ++t) {
        // Pushed even when empty, because materials refer to textures by position.
        model->textures.push_back(MakeTexture(engine, source, static_cast<int>(t)));
    }
    for (const tinygltf::Material& material : source.materials) {
        model->materials.push_back(MakeMaterial(engine, material, model->textures));
    }
    for (const tinygltf::Mesh& mesh : source.meshes) {
        if (!MakeMesh(engine, source, mesh, *model, model->materials, error)) {
            // Assets are destroyed before the model, whose lists are needed to reach them.
            Destroy(engine, *model);
            engine.Destroy(*model);
            return {};
        }
    }
    // Nodes parents first, from the default scene's roots (or every node nobody holds).
    std::vector<int> parentOf(source.nodes.size(), -1);
    for (std::size_t i = 0; i < source.nodes.size(); ++i) {
        for (int child : source.nodes[i].children) {
            if (child >= 0 && static_cast<std::size_t>(child) < source.nodes.size()) {
                parentOf[static_cast<std::size_t>(child)] = static_cast<int>(i);
            }
        }
    }
    std::vector<int> roots;
    // A negative default scene means none was named, so the first scene is used.
    const int scene = source.defaultScene >= 0 ? source.defaultScene : 0;
    if (static_cast<std::size_t>(scene) < source.scenes.size()) {
        roots = source.scenes[static_cast<std::size_t>(scene)].nodes;
    } else {
        for (std::size_t i = 0; i < source.nodes.size(); ++i) {
            if (parentOf[i] < 0) {
                roots.push_back(static_cast<int>(i));
            }
        }
    }
    // Each node is taken once. This ends the recursion when children form a loop and ignores a
    // second parent: if node 0 lists 1 and node 1 lists 0, starting from 0 stores both and then
    // stops.
    std::vector<bool> visited(source.nodes.size(), false);
    // Takes a glTF node index but the parent's index in model->nodes. With root 2 holding child 0,
    // glTF node 2 is stored at 0 with parent -1, and glTF node 0 at 1 with parent 0.
    std::function<void(int, int)> visit = [&](int index, int parent) {
        if (index < 0 || static_cast<std::size_t>(index) >= source.nodes.size() ||
            visited[static_cast<std::size_t>(index)]) {
            return;
        }
        visited[static_cast<std::size_t>(index)] = true;
        const tinygltf::Node& n = source.nodes[static_cast<std::size_t>(index)];
        Model::Node node;
        node.name = n.name;
        node.parent = parent;
        // A mesh index out of range becomes -1, so the node stays in place for its children but
        // has no mesh.
        node.mesh = n.mesh >= 0 && static_cast<std::size_t>(n.mesh) < model->meshes.size() ? n.mesh : -1;
        if (n.matrix.size() == 16) {
            // Column-major; the basis columns' lengths are the scale, what is left of them the rotation.
            glm::mat3 basis;
            for (int c = 0; c < 3; ++c) {
                glm::vec3 column(static_cast<float>(n.matrix[static_cast<std::size_t>(c * 4)]),
                                 static_cast<float>(n.matrix[static_cast<std::size_t>(c * 4 + 1)]),
                                 static_cast<float>(n.matrix[static_cast<std::size_t>(c * 4 + 2)]));
                // A column of (0, 2, 0) gives a scale of 2 and the unit axis (0, 1, 0). A column
                // of zero length stays zero instead of being divided by zero.
                node.scale[c] = glm::length(column);
                basis[c] = node.scale[c] > 0 ? column / node.scale[c] : glm::vec3(0);
            }
            node.rotation = glm::normalize(glm::quat_cast(basis));
            node.position = {static_cast<float>(n.matrix[12]), static_cast<float>(n.matrix[13]),
                             static_cast<float>(n.matrix[14])};
        }
        // Separate translation, rotation and scale are applied after the matrix, so any that is
        // present replaces the matrix's part.
        if (n.translation.size() == 3) {
            node.position = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                             static_cast<float>(n.translation[2])};
        }
        if (n.rotation.size() == 4) {
            // glTF stores quaternions as x, y, z, w, while this constructor takes w first.
            node.rotation = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
        }
        if (n.scale.size() == 3) {
            node.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                          static_cast<float>(n.scale[2])};
        }
        // Read before the push, so it is the index this node is about to get, which its children
        // then store as their parent.
        const int at = static_cast<int>(model->nodes.size());
        model->nodes.push_back(node);
        for (int child : n.children) {
            visit(child, at);
        }
    };
    for (int root : roots) {
        visit(root, -1);
    }
    return model;
}

}  // namespace kiln
