/*
 * Checks how assets are found by path and type, read from files on first request, listed by folder
 * and unloaded again. The tests write text, PNG and glTF files into a temporary folder, then ask
 * Resources for them, or call GltfLoader directly where the exact error text matters. The glTF
 * files come from one hand-built triangle, which FlowerGltf and some tests alter by replacing text
 * in it. Expected log messages are announced before the call that causes them. The last two tests
 * use the built-in content folder and the rule that picks a content folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/render/ContentFolder.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Model.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAsset.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace kiln::testing {
namespace {

// Creates missing parent folders and replaces a file that is already there. The stream is a
// temporary, so it is closed, and its bytes written out, before the function returns and a test
// loads the file. Binary mode keeps line-end bytes as they are.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Packs three bytes at a time into 24 bits and writes them as four 6-bit digits. Missing bytes in
// the last group count as zero and their digits become '='. The 68 bytes of LeafBuffer make 23
// groups, so 92 characters, and the last group has two bytes and ends in one '='.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t chunk = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                    (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kAlphabet[chunk >> 18 & 63];
        out += kAlphabet[chunk >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[chunk >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

// Lays out 36 bytes of positions, 24 of uvs and 8 of indices, so the parts start at 0, 36 and 60.
// Those offsets are repeated in the bufferViews of LeafGltf, and the two must change together.
std::vector<std::uint8_t> LeafBuffer() {
    const float positions[] = {0, 0, 0, 0, 1, 0, 1, 0, 0};
    const float uvs[] = {0, 0, 0, 1, 1, 0};
    // The fourth index only pads the buffer to a multiple of four bytes; the index accessor counts
    // 3 and its view is 6 bytes long.
    const std::uint16_t indices[] = {0, 1, 2, 0};
    std::vector<std::uint8_t> buffer(sizeof(positions) + sizeof(uvs) + sizeof(indices));
    std::memcpy(buffer.data(), positions, sizeof(positions));
    std::memcpy(buffer.data() + sizeof(positions), uvs, sizeof(uvs));
    std::memcpy(buffer.data() + sizeof(positions) + sizeof(uvs), indices, sizeof(indices));
    return buffer;
}

// One triangle "leaf" with uvs, drawn with a cut-out, unlit, two-sided material "LeafMat". Its buffer is
// embedded, or the side file `bufferUri` names.
std::string LeafGltf(const std::string& bufferUri = "") {
    // The buffer is built even when a side file is named, because its size is written as
    // byteLength. A side file meant to load therefore has to hold these same 68 bytes.
    const std::vector<std::uint8_t> buffer = LeafBuffer();
    const std::string uri =
        bufferUri.empty() ? "data:application/octet-stream;base64," + Base64(buffer) : bufferUri;
    return R"({"asset":{"version":"2.0"},"extensionsUsed":["KHR_materials_unlit"],"scene":0,
      "scenes":[{"nodes":[0]}],
      "nodes":[{"name":"stem","children":[1],"translation":[0,2,0]},{"name":"blade","mesh":0,"scale":[2,2,2]}],
      "meshes":[{"name":"leaf","primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"indices":2,"material":0}]}],
      "materials":[{"name":"LeafMat","alphaMode":"MASK","alphaCutoff":0.3,"doubleSided":true,
        "pbrMetallicRoughness":{"baseColorFactor":[0.5,1,0.25,1]},"extensions":{"KHR_materials_unlit":{}}}],
      "accessors":[
        {"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
        {"bufferView":1,"componentType":5126,"count":3,"type":"VEC2"},
        {"bufferView":2,"componentType":5123,"count":3,"type":"SCALAR"}],
      "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":24},
        {"buffer":0,"byteOffset":60,"byteLength":6}],
      "buffers":[{"byteLength":)" +
           std::to_string(buffer.size()) + R"(,"uri":")" + uri + R"("}]})";
}

// The leaf with a second mesh, "petal", on a node of its own.
std::string FlowerGltf() {
    // Petal reuses the leaf's position and index accessors, so the buffer stays the same. It names
    // no material, which leaves the file with one material for two meshes.
    std::string gltf = LeafGltf();
    // An ASSERT macro needs a function that returns void, hence the lambda. When the text is not
    // found, only the lambda returns: the failure is recorded and gltf goes on without that
    // change.
    auto swap = [&gltf](const std::string& from, const std::string& to) {
        const auto at = gltf.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        gltf.replace(at, from.size(), to);
    };
    // Child 2 is the node petalNode, which the next swap appends as the third node.
    swap(R"("children":[1])", R"("children":[1,2])");
    swap(R"("scale":[2,2,2]}])", R"("scale":[2,2,2]},{"name":"petalNode","mesh":1}])");
    swap(R"("material":0}]}])",
         R"("material":0}]},{"name":"petal","primitives":[{"attributes":{"POSITION":0},"indices":2}]}])");
    return gltf;
}

class ResourcesTest : public RenderTest {
protected:
    // The base constructor has already run, so the Renderer is installed before Resources. The
    // folder member is declared before resources because its path is needed here, and members are
    // built in order of declaration.
    ResourcesTest() : resources(engine().Install(std::make_unique<Resources>(engine(), folder.path()))) {}

    TempFolder folder;
    Resources& resources;
};

TEST_F(ResourcesTest, RegisteredAssetsLoadByPathAndTypeAndMissingOnesWarn) {
    Ref<Material> candle = MakeMaterial(ShaderKind::FlatColor, Color::Red());
    resources.Register("Materials/candleMat", candle);
    EXPECT_TRUE(resources.Load<Material>("Materials/candleMat") == candle);
    EXPECT_TRUE(resources.Load<Material>("/Materials//candleMat") == candle) << "slashes do not matter";
    // The path exists but holds a Material, so asking for a Mesh gives the same warning as an
    // empty path.
    ExpectLog(LogKind::Warning, "nothing at 'Materials/candleMat'");
    EXPECT_EQ(resources.Load<Mesh>("Materials/candleMat").get(), nullptr) << "wrong type";
    ExpectLog(LogKind::Warning, "nothing at 'Materials/missing'");
    // A missing Material comes back as a usable Lit one, whereas a missing Mesh or TextAsset comes
    // back null.
    Ref<Material> fallback = resources.Load<Material>("Materials/missing");
    ASSERT_NE(fallback.get(), nullptr);
    EXPECT_EQ(fallback->shader(), ShaderKind::Lit);
    EXPECT_TRUE(resources.Load<Material>("Materials/other") == fallback) << "one shared fallback";
    ExpectLog(LogKind::Warning, "nothing at '../secrets'");
    EXPECT_EQ(resources.Load<TextAsset>("../secrets").get(), nullptr);
}

TEST_F(ResourcesTest, FilesInTheContentFolderLoadOnFirstRequest) {
    // The first three bytes are a UTF-8 byte order mark, which the loaded text must not contain.
    // The last escape ends at 'h' because that is not a hex digit.
    WriteFile(folder / "text/greeting.txt", "\xEF\xBB\xBFhello ghost");
    Ref<Texture2D> image = engine().CreateAsset<Texture2D>(engine(), 3, 2, TextureFormat::RGBA32);
    image->Fill(Color::Green());
    const auto png = image->EncodeToPNG();
    WriteFile(folder / "icons/orb.png", std::string(png.begin(), png.end()));
    // The second copy sits one folder deeper, so the count of 2 for "icons" below holds only if
    // LoadAll goes into subfolders.
    WriteFile(folder / "icons/nested/trail.png", std::string(png.begin(), png.end()));

    Ref<TextAsset> text = resources.Load<TextAsset>("text/greeting");
    ASSERT_NE(text.get(), nullptr);
    EXPECT_EQ(text->text(), "hello ghost");
    Ref<Texture2D> orb = resources.Load<Texture2D>("icons/orb");
    ASSERT_NE(orb.get(), nullptr);
    EXPECT_EQ(orb->width(), 3);
    EXPECT_EQ(orb->GetPixel(2, 1), Color::Green());
    Ref<Sprite> sprite = resources.Load<Sprite>("icons/orb");
    ASSERT_NE(sprite.get(), nullptr);
    // The sprite uses the texture that was already loaded from the file, not a second copy of it.
    EXPECT_TRUE(sprite->texture() == Ref<Texture>(orb));
    EXPECT_EQ(resources.LoadAll<Texture2D>("icons").size(), 2u);
    EXPECT_EQ(resources.LoadAll<Sprite>("icons/nested").size(), 1u);
    EXPECT_EQ(resources.LoadAll<Texture2D>("ico").size(), 0u) << "a folder, not a prefix";

    // This count includes image, which the test created itself. UnloadAll must drop just orb and
    // trail, hence a difference of 2 rather than a fixed number.
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    resources.UnloadAll();
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures - 2);
    EXPECT_EQ(engine().LiveAssetCount("TextAsset"), 0u);
    // A Ref does not keep its asset alive: after the unload, one that is still held gives null.
    EXPECT_EQ(orb.get(), nullptr);
}

TEST_F(ResourcesTest, GltfModelsBringMeshesByNameMaterialsAndTheirNodeTree) {
    WriteFile(folder / "models/leaf.gltf", LeafGltf());
    Ref<Model> model = resources.Load<Model>("models/leaf");
    ASSERT_NE(model.get(), nullptr);
    // A mesh's path is the model's path plus the mesh's name, so the mesh "leaf" in leaf.gltf is
    // at models/leaf/leaf.
    Ref<Mesh> leaf = resources.Load<Mesh>("models/leaf/leaf");
    ASSERT_NE(leaf.get(), nullptr);
    EXPECT_TRUE(resources.Load<Mesh>("models/leaf") == leaf) << "the first mesh at the model's path";
    EXPECT_EQ(leaf->vertexCount(), 3u);
    EXPECT_EQ(leaf->GetTriangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    // The file gives vertex 1 the uv (0, 1), and the loader turns v into 1 - v, which makes (0,
    // 0).
    EXPECT_EQ(leaf->uv()[1], glm::vec2(0, 0)) << "v runs up";
    EXPECT_TRUE(leaf->hasNormals()) << "made from the triangles when missing";
    Ref<Material> material = resources.Load<Material>("models/leaf/LeafMat");
    ASSERT_NE(material.get(), nullptr);
    EXPECT_EQ(material->shader(), ShaderKind::Unlit);
    EXPECT_EQ(material->blendMode(), BlendMode::Cutout);
    EXPECT_FLOAT_EQ(material->cutoff(), 0.3f);
    EXPECT_TRUE(material->twoSided());
    EXPECT_EQ(material->color(), (Color{0.5f, 1, 0.25f, 1}));

    ASSERT_EQ(model->nodes.size(), 2u);
    // A node's parent is an index into nodes: blade is node 1 and its parent stem is node 0.
    EXPECT_EQ(model->nodes[1].parent, 0);
    GameObject& root = model->Instantiate(engine(), "Leaf");
    Transform* blade = root.transform().Find("stem/blade");
    ASSERT_NE(blade, nullptr);
    // Blade doubles (1, 0, 0) to (2, 0, 0), then stem moves it up by 2 to (2, 2, 0).
    EXPECT_EQ(blade->TransformPoint({1, 0, 0}), glm::vec3(2, 2, 0));
    ASSERT_NE(blade->gameObject().GetComponent<MeshRenderer>(), nullptr);
    // Instances share the material that Load returns, so changing it there changes them as well.
    EXPECT_TRUE(blade->gameObject().GetComponent<MeshRenderer>()->sharedMaterial() == material);
}

TEST_F(ResourcesTest, LoadAllOfAModelsPathLoadsTheFileAndGivesItsMeshesByName) {
    WriteFile(folder / "models/flower.gltf", FlowerGltf());
    WriteFile(folder / "models/leaf.gltf", LeafGltf());
    // Writing the files loads nothing, so the assets counted further down come from the LoadAll
    // calls.
    ASSERT_EQ(engine().LiveAssetCount("Mesh"), 0u);
    std::vector<std::string> names;
    for (const Ref<Mesh>& mesh : resources.LoadAll<Mesh>("models/flower")) {
        names.push_back(mesh->name());
    }
    // The first mesh also stands at the model's own path, which sorts first; it is listed once.
    EXPECT_EQ(names, (std::vector<std::string>{"leaf", "petal"}));
    EXPECT_EQ(resources.LoadAll<Model>("/models//flower/").size(), 1u);
    EXPECT_EQ(resources.LoadAll<Material>("models/flower").size(), 1u);
    EXPECT_EQ(engine().LiveAssetCount("Model"), 1u) << "the other model stays unread";
    EXPECT_EQ(resources.LoadAll<Mesh>("models/flower/petal").size(), 1u) << "a mesh's own path";
    EXPECT_TRUE(resources.LoadAll<Mesh>("models/flow").empty()) << "a file, not a prefix";

    // A folder still lists everything below it, here both models.
    EXPECT_EQ(resources.LoadAll<Mesh>("models").size(), 3u);
    EXPECT_EQ(resources.LoadAll<Model>("").size(), 2u);
}

TEST_F(ResourcesTest, BrokenModelFilesAreLoggedAndLeaveNothingBehind) {
    std::string broken = LeafGltf();
    // The file has accessors 0 to 2, so index 7 points at nothing while the JSON itself stays
    // valid. The 11 is the length of the replaced text and has to match it.
    broken.replace(broken.find("\"indices\":2"), 11, "\"indices\":7");
    WriteFile(folder / "models/broken.gltf", broken);
    WriteFile(folder / "models/garbage.gltf", "{not json");
    ExpectLog(LogKind::Error, "broken.gltf");
    ExpectLog(LogKind::Error, "garbage.gltf");
    AllowLog(LogKind::Warning, "nothing at");
    EXPECT_EQ(resources.Load<Model>("models/broken").get(), nullptr);
    EXPECT_EQ(resources.Load<Model>("models/garbage").get(), nullptr);
    // The broken file still describes a sound material and positions, so zero counts mean that a
    // load which fails partway leaves no assets alive.
    EXPECT_EQ(engine().LiveAssetCount("Mesh"), 0u);
    EXPECT_EQ(engine().LiveAssetCount("Material"), 0u);
    EXPECT_EQ(engine().LiveAssetCount("Model"), 0u);
}

// The model is read and its depth checked before tinygltf parses it, and its side files must be bounded
// regular files in its folder: deep nesting overflowed tinygltf's stack, and a folder named as a buffer
// had it ask for 2^63 bytes.
TEST_F(ResourcesTest, ModelFilesAndTheirSideFilesAreBoundedToTheModelsFolder) {
    const std::vector<std::uint8_t> buffer = LeafBuffer();
    WriteFile(folder / "models/leaf.bin", std::string(buffer.begin(), buffer.end()));
    WriteFile(folder / "models/side.gltf", LeafGltf("leaf.bin"));
    std::string error;
    // This load must succeed first: it shows that a side file beside the model is accepted, so the
    // refusals below come from the URIs and not from using a side file.
    EXPECT_NE(GltfLoader::Load(engine(), folder / "models/side.gltf", error).get(), nullptr) << error;

    std::filesystem::create_directories(folder / "models/sub");
    WriteFile(folder / "outside.bin", std::string(buffer.begin(), buffer.end()));
    std::string deep = LeafGltf();
    // The last '}' closes the root object, so the 100,000 nested arrays become one more member of
    // it and the rest of the file stays valid.
    deep.insert(deep.rfind('}'), R"(,"extras":)" + std::string(100000, '[') + std::string(100000, ']'));
    const std::string models = (folder / "models").string();
    // Some of the refused URIs lead to things that do exist: outside.bin is written above and
    // sub/../leaf.bin resolves to the good side file. They are turned down for the form of the
    // path, not because a file is absent.
    const struct {
        std::string gltf;
        std::string error;
    } cases[] = {
        {deep, models + "/bad.gltf is nested deeper than 64 levels"},
        {LeafGltf(".."), "the URI \"..\" of " + models + "/bad.gltf climbs out of the model's folder"},
        {LeafGltf("../outside.bin"),
         "the URI \"../outside.bin\" of " + models + "/bad.gltf climbs out of the model's folder"},
        {LeafGltf("sub/../leaf.bin"),
         "the URI \"sub/../leaf.bin\" of " + models + "/bad.gltf climbs out of the model's folder"},
        {LeafGltf("sub"), "the URI \"sub\" of " + models + "/bad.gltf names no regular file"},
        {LeafGltf("."), "the URI \".\" of " + models + "/bad.gltf names no regular file"},
        {LeafGltf(folder.path().string() + "/outside.bin"),
         "the URI \"" + folder.path().string() + "/outside.bin\" of " + models +
             "/bad.gltf is not a path inside the model's folder"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, which is why the expected messages all name
        // bad.gltf.
        WriteFile(folder / "models/bad.gltf", c.gltf);
        EXPECT_EQ(GltfLoader::Load(engine(), folder / "models/bad.gltf", error).get(), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    EXPECT_EQ(GltfLoader::Load(engine(), folder / "models/sub", error).get(), nullptr);
    EXPECT_EQ(error, models + "/sub is not a regular file");
    // The one live model is side.gltf. It is still counted although the Ref returned for it was
    // dropped at once, and no failed load added another.
    EXPECT_EQ(engine().LiveAssetCount("Model"), 1u);
}

TEST_F(ResourcesTest, TheVirtualRoomLoadsFromTheBuiltInContentFolder) {
    // Later paths are looked up in the built-in folder instead of the temporary one.
    resources.SetContentFolder(ContentFolder::BuiltIn());
    Ref<Model> room = resources.Load<Model>("rooms/living_room");
    ASSERT_NE(room.get(), nullptr);
    EXPECT_EQ(room->meshes.size(), 19u);
    Ref<Mesh> floor = resources.Load<Mesh>("rooms/living_room/floor");
    ASSERT_NE(floor.get(), nullptr);
    EXPECT_TRUE(floor->hasColors()) << "baked light in the vertex colours";
    EXPECT_EQ(room->materials.front()->shader(), ShaderKind::Unlit);
    // The total equals the room's own 19 meshes, so the first mesh is not counted twice for also
    // standing at the model's path.
    EXPECT_EQ(resources.LoadAll<Mesh>("rooms").size(), 19u);
    // Seen from the start pose, the room's shell faces in: the camera sees its walls, not through them.
    GameObject& instance = room->Instantiate(engine(), "Room");
    // The instance only has to be in the scene for the camera to draw it; the cast keeps the
    // compiler from warning about an unused variable.
    static_cast<void>(instance);
    Camera& camera = MakeCamera({0, 1.4f, 0});
    camera.Render();
    // MakeCamera clears to black, so a gap in the walls, or a wall facing away, would show up as
    // black pixels.
    EXPECT_EQ(CountPixels(camera, PackColor(Color::Black())), 0);
}

TEST(ContentFolderTest, AGivenFolderWinsThenTheExecutablesThenTheSourceTree) {
    TempFolder folder;
    // Only bin/data is created. The wispdeck executables named below do not exist, so Resolve must
    // work from their paths alone.
    std::filesystem::create_directories(folder / "bin/data");
    const auto given = ContentFolder::Resolve((folder / "bin/data").string(), "/nowhere/wispdeck");
    EXPECT_TRUE(given.ok());
    EXPECT_EQ(given.path, folder / "bin/data");
    // A given folder that is absent is an error, even though bin/data beside this executable would
    // do. Falling back silently would hide a mistyped option, so the message names --content-dir.
    const auto missing = ContentFolder::Resolve((folder / "absent").string(), folder / "bin/wispdeck");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("--content-dir"), std::string::npos);
    const auto beside = ContentFolder::Resolve("", folder / "bin/wispdeck");
    EXPECT_EQ(beside.path, folder / "bin/data");
    // There is no elsewhere folder, so no data folder lies beside this executable and the built-in
    // one is chosen.
    const auto built = ContentFolder::Resolve("", folder / "elsewhere/wispdeck");
    EXPECT_TRUE(built.ok());
    EXPECT_EQ(built.path, ContentFolder::BuiltIn());
    EXPECT_TRUE(std::filesystem::exists(built.path / "rooms/living_room.gltf"));
}

}  // namespace
}  // namespace kiln::testing
