/*
 * Covers the things drawn over a scene: sprites, trails, particles and text, with the fonts behind
 * the text. The rendering tests set a component up on an object, advance it by frames or by an
 * explicit Simulate or Layout, render a camera and read pixels back. Sizes in metres are turned
 * into pixels by hand to get the expected counts. Flat-colour materials are used wherever pixels
 * are counted, because they leave one exact colour to look for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace kiln::testing {
namespace {

// A 2 x 1 texture, red then blue, sampled by nearest texel.
Ref<Texture2D> RedBlue(Engine& engine) {
    // Two texels are enough to tell left from right, which is what the flip is checked with.
    Ref<Texture2D> texture = engine.CreateAsset<Texture2D>(engine, 2, 1, TextureFormat::RGBA32);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixels(std::vector<Color>{Color::Red(), Color::Blue()});
    texture->Apply();
    return texture;
}

Camera& OrthoCamera(RenderTest& test, Camera& camera) {
    static_cast<void>(test);
    camera.SetOrthographic(true);
    // The size is half the height of the view, so 2 m fill the 128 pixels and a metre is 64
    // pixels.
    camera.SetOrthographicSize(1);
    return camera;
}

TEST_F(RenderTest, SpritesDrawTheirTextureTintedAndFlipAboutThePivot) {
    Camera& camera = OrthoCamera(*this, MakeCamera());
    Ref<Texture2D> texture = RedBlue(engine());
    // 2 texels at 1 texel a metre: 2 m wide, 1 m high, centred.
    Ref<Sprite> sprite =
        engine().CreateAsset<Sprite>(Ref<Texture>(texture), Rect{0, 0, 2, 1}, glm::vec2(0.5f, 0.5f), 1.0f);
    GameObject& object = engine().CreateObject("orb");
    object.transform().SetPosition({0, 0, 1});
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(sprite);
    camera.Render();
    EXPECT_EQ(PixelAt(camera, 32, 64), PackColor(Color::Red()));
    EXPECT_EQ(PixelAt(camera, 96, 64), PackColor(Color::Blue()));
    // The sprite is 1 m high and so spans y from 32 to 96; this sample lies above it, on the
    // background.
    EXPECT_EQ(PixelAt(camera, 64, 110), PackColor(Color::Black()));
    // The pivot is in the middle, so the flip swaps the two halves without moving the sprite.
    renderer.SetFlipX(true);
    camera.Render();
    EXPECT_EQ(PixelAt(camera, 32, 64), PackColor(Color::Blue()));
    EXPECT_EQ(PixelAt(camera, 96, 64), PackColor(Color::Red()));
    // Half-transparent white over black: grey where the texture is red, 50% of each channel.
    renderer.SetColor({1, 1, 1, 0.5f});
    camera.Render();
    const Color c = UnpackColor(PixelAt(camera, 96, 64));
    // Half of red's 1 plus half of black's 0 is 0.5, and blue stays 0; the tolerance is two steps
    // of an 8-bit channel.
    EXPECT_NEAR(c.r, 0.5f, 2.0f / 255);
    EXPECT_NEAR(c.b, 0.0f, 2.0f / 255);
    // A flat key-colour material keeps its exact colour whatever the texture and tint.
    renderer.SetSharedMaterial(MakeMaterial(ShaderKind::FlatColor, {0.2f, 0.4f, 0.6f, 1}));
    camera.Render();
    EXPECT_EQ(PixelAt(camera, 32, 64), PackColor({0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(RenderTest, TrailsKeepPointsForTheirTimeAndForeverWhenInfinite) {
    Camera& camera = MakeCamera({0, 0, -5});
    GameObject& object = engine().CreateObject("light trail");
    TrailRenderer& trail = object.AddComponent<TrailRenderer>();
    trail.SetTime(1);
    trail.SetWidth(0.2f);
    trail.SetSharedMaterial(MakeMaterial(ShaderKind::FlatColor, Color::Green()));
    // 1 m a second to the right for 2 s at 60 frames a second.
    for (int frame = 0; frame < 120; ++frame) {
        object.transform().SetPosition({-1 + frame / 60.0f, 0, 0});
        RunFrames(1);
    }
    // At 1 m a second, only the last metre is younger than the 1 s limit: ten steps of 0.1 m and
    // one more point to close them.
    EXPECT_NEAR(static_cast<float>(trail.positionCount()), 11, 2) << "about a metre of 0.1 m steps";
    camera.Render();
    // About 4 px wide (0.2 m at 5 m) and 22 px long.
    EXPECT_GT(CountPixels(camera, PackColor(Color::Green())), 60);
    // Standing still, the trail shrinks to nothing within its time.
    RunFrames(70);
    EXPECT_LE(trail.positionCount(), 2u);

    trail.SetTime(TrailRenderer::kInfinite);
    // Five seconds at 1 m a second give about 50 points at 0.1 m steps, far more than the earlier
    // limit would have kept.
    for (int frame = 0; frame < 300; ++frame) {
        object.transform().SetPosition({frame / 60.0f, 0, 0});
        RunFrames(1);
    }
    const std::size_t kept = trail.positionCount();
    EXPECT_GT(kept, 45u);
    // Five more seconds without moving: no point may expire, and standing still may not add one.
    RunFrames(300);
    EXPECT_EQ(trail.positionCount(), kept) << "an infinite trail never fades";
}

TEST_F(RenderTest, ParticlesEmitAtTheirRateLiveTheirLifetimeAndLeaveTheSharedRandomAlone) {
    GameObject& object = engine().CreateObject("dust");
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    particles.rate = 20;
    particles.startLifetime = 0.5f;
    particles.startSpeed = 1;
    particles.randomSeed = 7;
    EXPECT_TRUE(particles.isPlaying());
    particles.Simulate(0.25f);
    // 20 a second for 0.25 s is five particles.
    EXPECT_EQ(particles.particleCount(), 5u);
    particles.Simulate(0.25f);
    particles.Simulate(0.25f);
    // 0.75 s at 20 a second, the first ones gone after 0.5 s.
    EXPECT_NEAR(static_cast<float>(particles.particleCount()), 10, 1);
    for (const ParticleSystem::Particle& p : particles.particles()) {
        // A particle born at this instant is still at the origin, and normalising its zero offset
        // would divide by zero.
        if (p.age == 0) {
            continue;
        }
        const glm::vec3 offset = p.position - object.transform().position();
        // At 1 m a second the distance flown equals the age in seconds.
        EXPECT_NEAR(glm::length(offset), p.age, 1e-4f) << "flies at its start speed";
        // The cosine falls as the angle grows, so a larger dot product means the particle is
        // within 25.5 degrees of forward.
        EXPECT_GT(glm::dot(glm::normalize(offset), object.transform().forward()),
                  std::cos(25.5f * 3.14159265f / 180));
    }
    particles.Stop();
    EXPECT_FALSE(particles.isPlaying());
    // Stop ends the emission only; the particles still alive need longer than their 0.5 s lifetime
    // to disappear.
    particles.Simulate(0.6f);
    EXPECT_EQ(particles.particleCount(), 0u);

    // The same seed replays the same flight; the engine's generator was never drawn from.
    ParticleSystem& twin = engine().CreateObject("twin").AddComponent<ParticleSystem>();
    twin.rate = 20;
    twin.startSpeed = 1;
    twin.randomSeed = 7;
    // Playing again after the stop restarts the seeded sequence, so a system that has already
    // emitted can match a new one.
    particles.Play();
    particles.Simulate(0.25f);
    twin.Simulate(0.25f);
    ASSERT_EQ(twin.particleCount(), particles.particleCount());
    // Index 2 exists because 0.25 s at 20 a second gives five particles.
    EXPECT_EQ(twin.particles()[2].velocity, particles.particles()[2].velocity);
    // A default-made generator starts where the engine's did, so equal first values mean that
    // nothing has been drawn from the engine's.
    Random reference;
    EXPECT_EQ(engine().random().value(), reference.value())
        << "the shared generator is still at its first draw";
}

TEST_F(RenderTest, ParticlesAreDrawnAsCameraFacingQuads) {
    Camera& camera = MakeCamera({0, 0, -4});
    GameObject& object = engine().CreateObject("sparks");
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
    // With no rate and no speed, the one particle from Emit is the only one, and it stays at the
    // origin.
    particles.rate = 0;
    particles.startSpeed = 0;
    particles.startSize = 0.5f;
    particles.SetSharedMaterial(MakeMaterial(ShaderKind::FlatColor, Color::Red()));
    particles.Emit(1);
    camera.Render();
    // 0.5 m at 4 m under 60 degrees: 0.5 / (2 * 4 * tan 30) * 128 = 13.9 px a side.
    const int red = CountPixels(camera, PackColor(Color::Red()));
    EXPECT_NEAR(red, 14 * 14, 30);
    // Moved to the side at the same 4 m distance and turned to look back at the origin. A quad
    // fixed in the world would be edge-on here and show almost nothing.
    camera.transform().SetPositionAndRotation({4, 0, 0}, QuaternionFromEuler({0, -90, 0}));
    camera.Render();
    EXPECT_NEAR(CountPixels(camera, PackColor(Color::Red())), red, 30)
        << "seen from the side it still faces the camera";
}

TEST_F(RenderTest, TextMeshLaysOutLinesAroundItsAnchorInItsColour) {
    Camera& camera = MakeCamera({0, 0, -2});
    GameObject& object = engine().CreateObject("label");
    TextMesh& text = object.AddComponent<TextMesh>();
    text.SetText("EMF 5");
    text.SetFontSize(40);
    text.SetCharacterSize(1);
    text.SetAnchor(TextAnchor::MiddleCenter);
    text.SetColor(Color::White());
    text.SetSharedMaterial(MakeMaterial(ShaderKind::FlatColor, Color::White()));
    // Laid out explicitly so that size() describes the text and settings just given; the same is
    // done after each later change.
    text.Layout();
    const glm::vec2 single = text.size();
    // 40 px glyphs at 0.01 m a pixel: an em of 0.4 m, a line about 0.47 m.
    EXPECT_NEAR(single.y, 0.47f, 0.03f);
    EXPECT_GT(single.x, 0.8f);
    camera.Render();
    const int lit = CountPixels(camera, 0xFFFFFFFFu);
    EXPECT_GT(lit, 200);
    // Centred: as many lit pixels left of the middle as right of it, roughly.
    int left = 0;
    // Only columns 0 to 63, the left half of the 128-pixel picture, are counted.
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 64; ++x) {
            left += PixelAt(camera, x, y) == 0xFFFFFFFFu ? 1 : 0;
        }
    }
    // The letters differ in shape, so the halves need only agree to within a fifth of all the lit
    // pixels.
    EXPECT_NEAR(left, lit / 2, lit / 5);

    text.SetText("EMF 5\nEMF 5");
    text.Layout();
    EXPECT_NEAR(text.size().y, single.y * 2, 0.05f);
    // The width is that of the widest line, so repeating the line adds height only.
    EXPECT_NEAR(text.size().x, single.x, 1e-5f);
    text.SetFontStyle(FontStyle::Bold);
    text.Layout();
    EXPECT_GT(text.size().x, single.x) << "bold glyphs are wider";
}

TEST(FontTest, DejaVuGivesMetricsKerningAndGlyphCoverage) {
    Log log;
    log.SetConsole(false);
    FontLibrary fonts(log);
    FontFace* sans = fonts.Get(FontStyle::Normal);
    ASSERT_NE(sans, nullptr);
    const FontMetrics at10 = sans->Metrics(10);
    const FontMetrics at20 = sans->Metrics(20);
    EXPECT_GT(at10.ascent, 0);
    // Descent is measured upwards from the baseline, so it is negative for the part below.
    EXPECT_LT(at10.descent, 0);
    EXPECT_NEAR(at20.lineHeight, 2 * at10.lineHeight, 1e-4f) << "linear in the size";
    EXPECT_TRUE(sans->HasGlyph(U'A'));
    EXPECT_TRUE(sans->HasGlyph(U'\u00E9'));
    // A character the font lacks is reported as missing, so callers can ask before they draw.
    EXPECT_FALSE(sans->HasGlyph(U'\U0001F47B'));
    EXPECT_LT(sans->Kerning(U'A', U'V', 20), 0) << "AV pulls together";
    const Glyph& a = sans->GetGlyph(U'A', 32);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.height, 15);
    EXPECT_EQ(a.bottom, 0) << "A sits on the baseline";
    // One coverage value for each pixel, with no padding at the ends of rows, so index = row *
    // width + column.
    EXPECT_EQ(a.coverage.size(), static_cast<std::size_t>(a.width * a.height));
    // Top row first: the apex of the A is in the middle of the top row, the feet at the bottom corners.
    EXPECT_GT(a.coverage[static_cast<std::size_t>(a.width / 2)], 0);
    EXPECT_EQ(a.coverage[0], 0);
    // Asking again for the same character and size returns the same object rather than rasterising
    // a new one.
    EXPECT_EQ(&sans->GetGlyph(U'A', 32), &a) << "kept";
    ASSERT_NE(fonts.Get(FontStyle::Bold), nullptr);
    EXPECT_GT(fonts.Get(FontStyle::Bold)->Advance(U'm', 20), sans->Advance(U'm', 20));

    // A folder with no fonts in it makes every lookup from this library fail.
    FontLibrary missing(log, "/nonexistent");
    int errors = 0;
    const Connection heard =
        log.Subscribe([&](const LogMessage& m) { errors += m.kind == LogKind::Error ? 1 : 0; });
    EXPECT_EQ(missing.Get(FontStyle::Normal), nullptr);
    // The second request fails too but stays silent: the failure is remembered for the style, so
    // repeated text drawing would not flood the log.
    EXPECT_EQ(missing.Get(FontStyle::Normal), nullptr);
    EXPECT_EQ(errors, 1) << "logged once";
}

}  // namespace
}  // namespace kiln::testing
