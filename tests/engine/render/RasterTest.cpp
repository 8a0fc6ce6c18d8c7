/*
 * Renders small scenes through a camera and judges the picture by its stored pixels: where a
 * colour lands, how many pixels hold it, and whether two renderings match byte for byte. The scene
 * helpers come from the shared fixture, while BoxOf and Triangle add a bounding box of one exact
 * colour and a triangle of either winding. Most scenes use flat, unlit colours so that a pixel's
 * word identifies the object that drew it. Expected positions follow from the projection, with
 * pixel rows counted from the bottom. The last tests compare whole images across repeated
 * renderings and thread counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "tests/engine/render/RenderFixture.h"

namespace kiln::testing {
namespace {

// Opaque black, the word these tests expect wherever nothing was drawn.
constexpr std::uint32_t kBlack = 0xFF000000u;

// Starts inverted, so the first matching pixel sets both corners; with no match it stays inverted
// and count is 0. The upper corner is inclusive, so a width is x1 - x0 + 1.
struct PixelBox {
    int x0 = 1 << 20;
    int y0 = 1 << 20;
    int x1 = -1;
    int y1 = -1;
    int count = 0;
};

PixelBox BoxOf(Camera& camera, std::uint32_t word) {
    const PixelBuffer& image = camera.targetTexture()->color();
    PixelBox box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.at(x, y) == word) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
                ++box.count;
            }
        }
    }
    return box;
}

// A single triangle whose vertices, seen from a camera at the origin looking along +z, run clockwise
// (front towards the camera) or anticlockwise.
Ref<Mesh> Triangle(Engine& engine, bool clockwise) {
    Ref<Mesh> mesh = engine.CreateAsset<Mesh>(engine);
    mesh->SetVertices({{-0.5f, -0.4f, 0}, {0.1f, 0.6f, 0}, {0.55f, -0.3f, 0}});
    // Both forms share their vertices; swapping the last two indices is what reverses the winding.
    // None of the edges is horizontal or vertical, so each crosses the pixel grid at a slant.
    mesh->SetTriangles(clockwise ? std::vector<std::uint32_t>{0, 1, 2} : std::vector<std::uint32_t>{0, 2, 1});
    return mesh;
}

TEST_F(RenderTest, QuadUnderSixtyDegreesCoversThePixelRectangleWorkedOutByHand) {
    // At 2 m a 60 degree view is 2 tan 30 = 1.1547 m high over 128 px, so the 1 m quad spans
    // 64 +- 0.5 / 1.1547 * 64 = 36.29 .. 91.71 px: pixels 36 to 91 have their centres inside.
    Camera& camera = MakeCamera();
    MakeQuad("quad", {1, 1}, MakeMaterial(ShaderKind::FlatColor, Color::White()), {0, 0, 2});
    camera.Render();
    const PixelBox box = BoxOf(camera, 0xFFFFFFFFu);
    EXPECT_NEAR(box.x0, 36, 1);
    EXPECT_NEAR(box.x1, 91, 1);
    EXPECT_NEAR(box.y0, 36, 1);
    EXPECT_NEAR(box.y1, 91, 1);
    // The box is completely filled when the count equals its area, which rules out holes, for
    // instance along the diagonal between the quad's two triangles.
    EXPECT_EQ(box.count, (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1));
    // White and black together must account for the whole picture, so no edge pixel may hold a
    // blend of the two.
    EXPECT_EQ(CountPixels(camera, 0xFFFFFFFFu) + CountPixels(camera, kBlack), 128 * 128);
}

TEST_F(RenderTest, FlatColorTriangleRendersItsExactColourWithNoBlendedEdgePixels) {
    const Color key{0.3f, 0.6f, 0.9f, 1};
    Camera& camera = MakeCamera();
    MakeRenderer("tri", Triangle(engine(), true), MakeMaterial(ShaderKind::FlatColor, key), {0, 0, 1.5f});
    Ref<Texture2D> image = Capture(camera);
    const std::vector<Color> pixels = image->GetPixels();
    int keyed = 0;
    for (const Color& c : pixels) {
        // A squared distance of 0.0001 is 0.01 in colour, about 2.5 byte steps. That allows for
        // the rounding of the key colour to bytes but not for an edge pixel mixed with black.
        const float d =
            (c.r - key.r) * (c.r - key.r) + (c.g - key.g) * (c.g - key.g) + (c.b - key.b) * (c.b - key.b);
        const bool black = c.r == 0 && c.g == 0 && c.b == 0;
        ASSERT_TRUE(black || d <= 0.0001f) << c.r << " " << c.g << " " << c.b;
        keyed += black ? 0 : 1;
    }
    EXPECT_GT(keyed, 1000);
    // The tolerance above is only for the float comparison. In the target itself each of those
    // pixels must hold the very same packed word.
    EXPECT_EQ(CountPixels(camera, PackColor(key)), keyed);
}

TEST_F(RenderTest, BackFacesAreCulledByTheWindingRuleUnlessTwoSided) {
    struct Case {
        bool clockwise;
        bool twoSided;
        bool drawn;
    };
    // Only an anticlockwise triangle with a one-sided material disappears. The clockwise one is
    // drawn either way, which shows that two-sided adds the back without losing the front.
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true},
                         Case{true, true, true}}) {
        Camera& camera = MakeCamera();
        Ref<Material> material = MakeMaterial(ShaderKind::FlatColor, Color::Red());
        material->SetTwoSided(c.twoSided);
        MeshRenderer& tri = MakeRenderer("tri", Triangle(engine(), c.clockwise), material, {0, 0, 1.5f});
        camera.Render();
        EXPECT_EQ(CountPixels(camera, PackColor(Color::Red())) > 0, c.drawn)
            << "clockwise " << c.clockwise << " two-sided " << c.twoSided;
        // Each case removes its triangle and camera and runs a frame, so that the next count sees
        // only its own triangle.
        engine().Destroy(tri.gameObject());
        engine().Destroy(camera.gameObject());
        RunFrames(1);
    }
}

TEST_F(RenderTest, PrimitiveFacesPointOutwardsSoAClosedBoxShowsItsFrontFromEverySide) {
    Camera& camera = MakeCamera({0, 0, -3});
    MakeRenderer("box", MeshBuilder::Create(engine(), PrimitiveType::Box),
                 MakeMaterial(ShaderKind::FlatColor, Color::Green()), {0, 0, 0});
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const glm::quat turn = QuaternionFromEuler({0, yaw, 0});
        // The same rotation turns both the offset and the view, so the camera circles the box at 3
        // m and keeps it straight ahead at every yaw.
        camera.transform().SetPositionAndRotation(turn * glm::vec3(0, 0, -3), turn);
        camera.Render();
        EXPECT_GT(CountPixels(camera, PackColor(Color::Green())), 500) << "yaw " << yaw;
    }
    // From inside, every face shows its back and is culled.
    camera.transform().SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
    camera.Render();
    EXPECT_EQ(CountPixels(camera, PackColor(Color::Green())), 0);
}

TEST_F(RenderTest, DepthOnlyWallHidesAFlatObjectBehindItWhateverTheCreationOrder) {
    Camera& camera = MakeCamera();
    // The red quad is created before the wall. Drawn in that order, its colour would already be in
    // the picture when the wall's depth arrived, so depth-only surfaces have to come first.
    MakeQuad("evidence", {2, 2}, MakeMaterial(ShaderKind::FlatColor, Color::Red()), {0, 0, 4});
    // The wall covers the left half of the view only.
    MakeQuad("scanned wall", {3, 6}, MakeMaterial(ShaderKind::DepthOnly, Color::White()), {-1.5f, 0, 2});
    camera.Render();
    const std::uint32_t red = PackColor(Color::Red());
    // At 4 m the 2 m quad spans about pixels 36 to 91, and the wall's right edge at x = 0 projects
    // to column 64. Column 40 is therefore hidden, and it shows black because the wall leaves
    // depth but no colour; column 90 is clear of the wall.
    EXPECT_EQ(PixelAt(camera, 40, 64), kBlack);
    EXPECT_EQ(PixelAt(camera, 90, 64), red);
    const PixelBox box = BoxOf(camera, red);
    EXPECT_GE(box.x0, 64);
}

TEST_F(RenderTest, ACameraNeverDrawsALayerItsMaskExcludes) {
    constexpr int kPhotoOnly = 9;
    Camera& camera = MakeCamera();
    MakeQuad("default layer", {0.5f, 0.5f}, MakeMaterial(ShaderKind::FlatColor, Color::Blue()),
             {-0.5f, 0, 2});
    MakeQuad("photo only", {0.5f, 0.5f}, MakeMaterial(ShaderKind::FlatColor, Color::Red()), {0.5f, 0, 2},
             kPhotoOnly);
    camera.SetCullingMask(~(1u << kPhotoOnly));
    camera.Render();
    EXPECT_EQ(CountPixels(camera, PackColor(Color::Red())), 0);
    EXPECT_GT(CountPixels(camera, PackColor(Color::Blue())), 0);
    // The inverted mask shows that the red quad was really in view and that only the mask kept it
    // out of the first picture.
    camera.SetCullingMask(1u << kPhotoOnly);
    camera.Render();
    EXPECT_GT(CountPixels(camera, PackColor(Color::Red())), 0);
    EXPECT_EQ(CountPixels(camera, PackColor(Color::Blue())), 0);
}

TEST_F(RenderTest, AlphaCutoffKeepsExactlyTheTexelsAtOrAboveIt) {
    // 4 x 4 texels with 16 different alphas, each texel drawn as a 16 x 16 pixel block.
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 4, 4, TextureFormat::RGBA32);
    texture->SetFilterMode(FilterMode::Point);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 16; ++i) {
        // Steps of 17 spread the 16 alphas evenly from 0 to 255.
        bytes.insert(bytes.end(), {255, 255, 255, static_cast<std::uint8_t>(i * 17)});
    }
    ASSERT_TRUE(texture->LoadRawTextureData(bytes));
    texture->Apply();
    Ref<Material> material = MakeMaterial(ShaderKind::Unlit, Color::White());
    material->SetBlendMode(BlendMode::Cutout);
    material->SetMainTexture(texture);
    Camera& camera = MakeCamera();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1);
    // 1 m of a 2 m high view: 64 px, 16 px a texel, from pixel 32 to 95.
    MakeQuad("dissolve", {1, 1}, material, {0, 0, 1});
    // Bytes 34 and 204 are the alphas of texels 2 and 12, so these cutoffs test the equal case,
    // which must be kept. At 0.5 the limit is 127.5, between texel 7 with 119 and texel 8 with
    // 136.
    for (float cutoff : {34.0f / 255.0f, 0.5f, 204.0f / 255.0f}) {
        material->SetFloat("_Cutoff", cutoff);
        camera.Render();
        for (int ty = 0; ty < 4; ++ty) {
            for (int tx = 0; tx < 4; ++tx) {
                // Uses the same float division as the cutoffs, so an equal byte compares as
                // exactly equal here.
                const float alpha = static_cast<float>((ty * 4 + tx) * 17) / 255.0f;
                // Samples the middle of each 16-pixel block, away from texel borders where
                // rounding could pick the neighbour.
                const std::uint32_t pixel = PixelAt(camera, 32 + tx * 16 + 8, 32 + ty * 16 + 8);
                EXPECT_EQ(pixel != kBlack, alpha >= cutoff)
                    << "cutoff " << cutoff << " texel " << tx << "," << ty;
            }
        }
    }
}

TEST_F(RenderTest, TransparentSurfacesBlendBackToFrontWhateverTheirCreationOrder) {
    Camera& camera = MakeCamera();
    // The nearer quad is created first, so blending in creation order would put blue on top.
    MakeQuad("near red", {1, 1}, MakeMaterial(ShaderKind::Unlit, {1, 0, 0, 0.5f}), {0, 0, 2});
    MakeQuad("far blue", {1, 1}, MakeMaterial(ShaderKind::Unlit, {0, 0, 1, 0.5f}), {0, 0, 3});
    for (const char* name : {"near red", "far blue"}) {
        engine().Find(name)->GetComponent<MeshRenderer>()->sharedMaterial()->SetBlendMode(
            BlendMode::Transparent);
    }
    camera.Render();
    // Blue over black gives (0, 0, 0.5); red over that gives (0.5, 0, 0.25).
    const Color c = UnpackColor(PixelAt(camera, 64, 64));
    // The wrong order would give (0.25, 0, 0.5), far beyond the allowed 1.5 byte steps, which only
    // absorb the rounding of two blends.
    EXPECT_NEAR(c.r, 0.5f, 1.5f / 255);
    EXPECT_NEAR(c.g, 0.0f, 1.5f / 255);
    EXPECT_NEAR(c.b, 0.25f, 1.5f / 255);
}

TEST_F(RenderTest, SameSceneRendersTheSameBytesEveryTime) {
    Camera& camera = MakeCamera({0.3f, 0.4f, -2.5f});
    camera.transform().SetRotation(QuaternionFromEuler({8, -5, 3}));
    MakeRenderer("sphere", MeshBuilder::Create(engine(), PrimitiveType::Sphere),
                 MakeMaterial(ShaderKind::Lit, Color::White()), {0, 0, 0});
    camera.Render();
    // Has to be a copy: the camera draws into the same target again, and a reference would end up
    // comparing the new picture with itself.
    const PixelBuffer first = camera.targetTexture()->color();
    for (int i = 0; i < 3; ++i) {
        camera.Render();
        const PixelBuffer& again = camera.targetTexture()->color();
        ASSERT_TRUE(std::equal(first.data(), first.data() + first.pixelCount(), again.data()));
    }
}

TEST_F(RenderTest, NearPlaneClippingKeepsTheVisiblePartOfATriangleThroughTheCamera) {
    Camera& camera = MakeCamera();
    // A floor running from behind the camera far ahead: clipped at the near plane, the rest drawn.
    Ref<Mesh> floor = engine().CreateAsset<Mesh>(engine());
    MeshBuilder::Plane(*floor, {4, 40}, 1);
    MakeRenderer("floor", floor, MakeMaterial(ShaderKind::FlatColor, Color::Green()), {0, -1, 0});
    camera.Render();
    const PixelBox box = BoxOf(camera, PackColor(Color::Green()));
    // The floor must reach the bottom row even though its near end is behind the camera.
    EXPECT_EQ(box.y0, 0);
    // A level camera has its horizon at row 64, and a floor below the eye stays under it. Without
    // clipping, points behind the camera would be divided by a negative depth and thrown to the
    // other side of the horizon.
    EXPECT_LT(box.y1, 64);
    EXPECT_GT(box.count, 1000);
}

}  // namespace
}  // namespace kiln::testing

namespace kiln::testing {
namespace {

TEST_F(RenderTest, ThePictureIsTheSameWhateverTheNumberOfThreads) {
    GameObject& sun = engine().CreateObject("Sun");
    sun.transform().SetRotation(LookRotation({0.4f, -1, 0.3f}));
    sun.AddComponent<Light>().SetShadows(LightShadows::Soft);
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 8, 8);
    std::vector<Color> pixels;
    for (int i = 0; i < 64; ++i) {
        // Alpha cycles through 0, 0.25, 0.5, 0.75 and 1, so the cutout pillar has both kept and
        // discarded texels.
        pixels.push_back({static_cast<float>(i % 8) / 7, static_cast<float>(i / 8) / 7, 0.5f,
                          static_cast<float>(i % 5) / 4});
    }
    texture->SetPixels(pixels);
    texture->Apply();
    Ref<Material> lit = MakeMaterial(ShaderKind::Lit, Color::White());
    lit->SetMainTexture(texture);
    Ref<Material> cutout = MakeMaterial(ShaderKind::Unlit, Color::White());
    cutout->SetMainTexture(texture);
    cutout->SetBlendMode(BlendMode::Cutout);
    Ref<Material> glass = MakeMaterial(ShaderKind::Unlit, {0.2f, 0.9f, 0.4f, 0.4f});
    glass->SetBlendMode(BlendMode::Transparent);
    MakeRenderer("floor", MeshBuilder::Create(engine(), PrimitiveType::Plane), lit, {0, -1, 4});
    MakeRenderer("ball", MeshBuilder::Create(engine(), PrimitiveType::Sphere), lit, {-0.4f, 0, 3});
    MakeRenderer("pillar", MeshBuilder::Create(engine(), PrimitiveType::Capsule), cutout, {0.6f, 0, 3.5f});
    // The translucent orb is nearer than the ball and the pillar, so the picture also depends on
    // blending over surfaces that are already finished.
    MakeRenderer("orb", MeshBuilder::Create(engine(), PrimitiveType::Sphere), glass, {0.1f, 0.2f, 2.5f});
    // Large enough to be shared out in bands of rows.
    Camera& camera = MakeCamera({0, 0.5f, 0}, 540, 400);
    camera.transform().SetRotation(QuaternionFromEuler({10, 0, 0}));
    // One thread gives the reference picture and pixel total. The picture is copied, since the
    // later renderings reuse the camera's target.
    renderer().settings().threads = 1;
    camera.Render();
    const PixelBuffer single = camera.targetTexture()->color();
    const std::size_t pixelsFilled = renderer().stats().pixels;
    // The 400 rows divide evenly by 2 but not by 3 or 7, so uneven shares are tried as well.
    for (int threads : {2, 3, 7}) {
        renderer().settings().threads = threads;
        camera.Render();
        const PixelBuffer& again = camera.targetTexture()->color();
        EXPECT_TRUE(std::equal(single.data(), single.data() + single.pixelCount(), again.data()))
            << threads << " threads";
        // The total must match too, which would catch pixels counted twice or lost between threads
        // even when the picture looks the same.
        EXPECT_EQ(renderer().stats().pixels, pixelsFilled);
    }
}

}  // namespace
}  // namespace kiln::testing
