/*
 * Checks lit pixels against light levels worked out by hand: ambient plus sun intensity times the
 * cosine between the surface normal and the light. Most scenes are white under a sun from MakeSun,
 * so the red channel of one pixel, read through Red, is the light level itself. Other tests
 * compare whole pictures, tinted colours, or the spherical harmonics directly without drawing.
 * Expected values that include 0.2 rely on the ambient level the fixture starts with; a test that
 * needs none clears the probe first.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "tests/engine/render/RenderFixture.h"

namespace kiln::testing {
namespace {

// The light shines along `travel`, so a surface is lit head-on when its normal points the opposite
// way.
Light& MakeSun(Engine& engine, glm::vec3 travel, float intensity) {
    GameObject& object = engine.CreateObject("Sun");
    object.transform().SetRotation(LookRotation(travel));
    Light& light = object.AddComponent<Light>();
    light.SetIntensity(intensity);
    return light;
}

// Red sits in the lowest byte of a packed pixel: 0xFF000033 gives 51 / 255 = 0.2.
float Red(std::uint32_t word) {
    return static_cast<float>(word & 0xFF) / 255.0f;
}

TEST_F(RenderTest, ACubeLitFromPlusXIsBrightestThereAndAtTheAmbientLevelOnItsBack) {
    // Ambient 0.2 from everywhere, sun 0.5 travelling along -x.
    MakeSun(engine(), {-1, 0, 0}, 0.5f);
    MakeRenderer("cube", MeshBuilder::Create(engine(), PrimitiveType::Box),
                 MakeMaterial(ShaderKind::Lit, Color::White()), {0, 0, 0});
    Camera& camera = MakeCamera();
    // Places the camera at `from`, turned towards the origin where the cube stands, and reads the
    // middle of the 128 px view, which falls on the face turned to the camera.
    auto look = [&](glm::vec3 from) {
        camera.transform().SetPositionAndRotation(from, LookRotation(-from));
        camera.Render();
        return Red(PixelAt(camera, 64, 64));
    };
    const float plusX = look({3, 0, 0});
    const float minusX = look({-3, 0, 0});
    // The slight z keeps the view from being exactly vertical, where a look rotation has no
    // definite roll.
    const float plusY = look({0, 3, 0.001f});
    const float minusZ = look({0, 0, -3});
    // The +x face meets the sun head-on: 0.2 + 0.5 = 0.7. The others are edge-on or turned away
    // and keep the ambient 0.2. Since 0.7 x 255 is 178.5, a tolerance of one step admits rounding
    // either way.
    EXPECT_NEAR(plusX, 0.7f, 1.0f / 255);
    EXPECT_NEAR(minusX, 0.2f, 1.0f / 255);
    EXPECT_NEAR(plusY, 0.2f, 1.0f / 255);
    EXPECT_NEAR(minusZ, 0.2f, 1.0f / 255);
}

TEST_F(RenderTest, CopiesOfOneMeshAndMaterialAreEachLitByTheirOwnRotation) {
    // Three cubes of one mesh and material: two turned alike, one turned otherwise. Drawn together, each
    // looks exactly as when drawn alone.
    MakeSun(engine(), {-1, -0.3f, 0.2f}, 0.6f);
    const Ref<Mesh> mesh = MeshBuilder::Create(engine(), PrimitiveType::Box);
    const Ref<Material> material = MakeMaterial(ShaderKind::Lit, Color::White());
    MeshRenderer* cubes[3] = {
        &MakeRenderer("a", mesh, material, {-2, 0, 0}),
        &MakeRenderer("b", mesh, material, {0, 0, 0}),
        &MakeRenderer("c", mesh, material, {2, 0, 0}),
    };
    cubes[0]->transform().SetRotation(QuaternionFromEuler({20, 30, 0}));
    cubes[1]->transform().SetRotation(QuaternionFromEuler({0, -40, 10}));
    cubes[2]->transform().SetRotation(QuaternionFromEuler({20, 30, 0}));
    Camera& camera = MakeCamera({0, 0, -7});
    camera.SetBackgroundColor(Color::Black());
    // The pixels are copied out because `color` refers to the camera's target, which the next
    // render draws over.
    const auto picture = [&] {
        camera.Render();
        const PixelBuffer& color = camera.targetTexture()->color();
        return std::vector<std::uint32_t>(color.data(), color.data() + color.pixelCount());
    };
    const std::vector<std::uint32_t> together = picture();
    // Lays the three single pictures over one another, starting from the background. This equals
    // the joint picture only while the cubes do not overlap on screen, since a later cube would
    // replace an earlier one whatever their depth, and while no cube pixel is itself pure black.
    std::vector<std::uint32_t> alone(together.size(), 0xFF000000u);
    for (MeshRenderer* shown : cubes) {
        for (MeshRenderer* cube : cubes) {
            cube->gameObject().SetActive(cube == shown);
        }
        const std::vector<std::uint32_t> one = picture();
        for (std::size_t i = 0; i < one.size(); ++i) {
            alone[i] = one[i] != 0xFF000000u ? one[i] : alone[i];
        }
    }
    EXPECT_EQ(together, alone);
}

TEST_F(RenderTest, ColourTemperatureAndLightColourTintLitSurfaces) {
    Light& sun = MakeSun(engine(), {0, 0, 1}, 1);
    // Without ambient light the expected values are just the card's 0.5 times the light's colour.
    renderer().settings().ambientProbe.Clear();
    MakeQuad("card", {1, 1}, MakeMaterial(ShaderKind::Lit, {0.5f, 0.5f, 0.5f, 1}), {0, 0, 2});
    Camera& camera = MakeCamera();
    sun.SetColor({1, 0.5f, 0, 1});
    camera.Render();
    // The quad faces -z and the sun travels +z, so it is lit head-on: 0.5 x colour.
    Color c = UnpackColor(PixelAt(camera, 64, 64));
    EXPECT_NEAR(c.r, 0.5f, 1.0f / 255);
    EXPECT_NEAR(c.g, 0.25f, 1.0f / 255);
    EXPECT_NEAR(c.b, 0.0f, 1.0f / 255);
    // Back to white first: the orange set above would give red > green > blue by itself and hide a
    // temperature that had no effect.
    sun.SetColor(Color::White());
    sun.SetUseColorTemperature(true);
    sun.SetColorTemperature(2700);
    camera.Render();
    c = UnpackColor(PixelAt(camera, 64, 64));
    EXPECT_GT(c.r, c.g);
    EXPECT_GT(c.g, c.b);
    const Color daylight = ColorFromTemperature(6570);
    EXPECT_NEAR(daylight.r, 1, 0.02f);
    EXPECT_NEAR(daylight.g, 1, 0.02f);
    EXPECT_NEAR(daylight.b, 1, 0.02f);
}

TEST(SphericalHarmonicsL2Test, AmbientIsUniformAndADirectionalTermFacesItsLight) {
    SphericalHarmonicsL2 sh;
    sh.AddAmbientLight({0.25f, 0.5f, 1, 1});
    for (const glm::vec3 n : {glm::vec3(1, 0, 0), glm::vec3(0, -1, 0), glm::normalize(glm::vec3(1, 2, 3))}) {
        const Color c = sh.Evaluate(n);
        EXPECT_NEAR(c.r, 0.25f, 1e-5f);
        EXPECT_NEAR(c.g, 0.5f, 1e-5f);
        EXPECT_NEAR(c.b, 1.0f, 1e-5f);
    }
    // Second-order harmonics can only approximate a cosine clamped at zero, so the values facing
    // and opposite the light come near 2 and 0, hence the wide tolerance.
    SphericalHarmonicsL2 sun;
    sun.AddDirectionalLight({0, 1, 0}, Color::White(), 2);
    const float facing = sun.Evaluate({0, 1, 0}).r;
    const float side = sun.Evaluate({1, 0, 0}).r;
    const float away = sun.Evaluate({0, -1, 0}).r;
    EXPECT_NEAR(facing, 2, 0.2f);
    EXPECT_GT(facing, side);
    EXPECT_GT(side, away);
    EXPECT_NEAR(away, 0, 0.2f);
    SphericalHarmonicsL2 manual;
    // Sets the constant coefficient of red alone; its basis function is 1 / (2 sqrt(pi)) =
    // 0.282095 in every direction.
    manual(0, 0) = 1;
    EXPECT_NEAR(manual.Evaluate({0, 0, 1}).r, 0.282095f, 1e-6f);
}

TEST_F(RenderTest, ShadowsDarkenWhatACasterCoversAndNothingElse) {
    // The sun travels down at 45 degrees towards -x; the box stands 1 m up at x = 1.5, so its shadow falls
    // around x = 0.5 on the floor. The camera looks straight down from 6 m.
    Light& sun = MakeSun(engine(), {-1, -1, 0}, 1);
    sun.SetShadows(LightShadows::Soft);
    MakeRenderer("floor", MeshBuilder::Create(engine(), PrimitiveType::Plane),
                 MakeMaterial(ShaderKind::Lit, Color::White()), {0, 0, 0});
    MeshRenderer& box = MakeRenderer("box", MeshBuilder::Create(engine(), PrimitiveType::Box),
                                     MakeMaterial(ShaderKind::Lit, Color::White()), {1.5f, 1, 0});
    Camera& camera = MakeCamera({0, 6, 0});
    camera.transform().SetRotation(QuaternionFromEuler({90, 0, 0}));
    // These screen positions are worked out once and hold for all the cases, as the camera stays
    // put. The line of sight to x = 0.5 passes x = 0.42 at the box's height, clear of the box
    // centred on 1.5.
    const glm::vec3 under = camera.WorldToScreenPoint({0.5f, 0, 0});
    const glm::vec3 open = camera.WorldToScreenPoint({-2, 0, 0});
    auto red = [&](glm::vec3 at) {
        return Red(PixelAt(camera, static_cast<int>(at.x), static_cast<int>(at.y)));
    };
    // Ambient 0.2 in the shadow; 0.2 + cos 45 in the open.
    const float lit = 0.2f + 0.70711f;
    struct Case {
        LightShadows mode;
        bool casts;
        float underBox;
    };
    // Both shadow modes must darken the point fully. Turning shadows off at the light, or casting
    // off at the box, must each be enough to light it again, while the open point stays lit
    // throughout.
    for (const Case c : {Case{LightShadows::Soft, true, 0.2f}, Case{LightShadows::Hard, true, 0.2f},
                         Case{LightShadows::None, true, lit}, Case{LightShadows::Soft, false, lit}}) {
        sun.SetShadows(c.mode);
        box.SetCastShadows(c.casts);
        camera.Render();
        EXPECT_NEAR(red(under), c.underBox, 2.0f / 255) << static_cast<int>(c.mode) << " casts " << c.casts;
        EXPECT_NEAR(red(open), lit, 2.0f / 255);
    }
}

}  // namespace
}  // namespace kiln::testing
