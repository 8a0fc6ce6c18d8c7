// Frame times of the software renderer at the sizes the game draws: the 540 x 1200 window, the 128 x 128
// detection image and the 228 x 512 photo.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace kiln;

// The texture is a grid of 16-texel squares, dark where the square's column and row add up to an
// even number: texel (20, 5) is in square (1, 0) and is light, texel (20, 20) is in square (1, 1)
// and is dark. The colours are pushed row by row, so SetPixels gets exactly size x size of them.
Ref<Texture2D> Checker(Engine& engine, int size) {
    Ref<Texture2D> texture = engine.CreateAsset<Texture2D>(engine, size, size, TextureFormat::RGBA32);
    std::vector<Color> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            pixels.push_back(dark ? Color{0.3f, 0.3f, 0.35f, 1} : Color{0.9f, 0.85f, 0.8f, 1});
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

// A room-sized floor and back wall with a crowd of textured spheres in front of the camera: `spheres`
// spheres of 24 x 16 segments (768 triangles each).
void BuildScene(Engine& engine, int spheres, ShaderKind shader, Color color, bool textured) {
    // One material serves the whole scene, so a colour or texture set here shows on the floor and
    // the wall as well as on the spheres.
    Ref<Material> material = engine.CreateAsset<Material>(engine, shader);
    material->SetColor(color);
    if (textured) {
        material->SetMainTexture(Checker(engine, 256));
    }
    Ref<Mesh> sphere = engine.CreateAsset<Mesh>(engine);
    MeshBuilder::Sphere(*sphere, 0.35f, 24, 16);
    for (int i = 0; i < spheres; ++i) {
        GameObject& object = engine.CreateObject("sphere");
        // A portrait view 3 m ahead is about 1.55 m wide and 3.46 m high: 3 columns of 7 rows, two deep.
        const int column = i % 3;
        // Sphere 25 gets column 1, row 8 % 7 = 1 and layer 1, which puts it at x 0.25, y -1.0, z
        // 3.8. With 39 spheres the first layer is full at 21 and the second holds 18; more than 42
        // would open a third layer.
        const int row = (i / 3) % 7;
        const int layer = i / 21;
        object.transform().SetPosition(
            {-0.5f + column * 0.5f + layer * 0.25f, -1.5f + row * 0.5f, 3.0f + layer * 0.8f});
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(sphere);
        renderer.SetSharedMaterial(material);
    }
    // The floor and the wall share this mesh. With 39 spheres the scene comes to 39 x 768 + 2 x
    // 200 = 30,352 triangles.
    Ref<Mesh> plane = engine.CreateAsset<Mesh>(engine);
    MeshBuilder::Plane(*plane, {10, 10}, 10);
    GameObject& floor = engine.CreateObject("floor");
    floor.transform().SetPosition({0, -2.2f, 5});
    floor.AddComponent<MeshRenderer>().SetMesh(plane);
    floor.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    GameObject& wall = engine.CreateObject("wall");
    // The mesh lies flat for the floor, so a quarter turn about x stands it upright, well behind
    // the second layer of spheres at z 3.8.
    wall.transform().SetPositionAndRotation({0, 0, 9}, QuaternionFromEuler({-90, 0, 0}));
    wall.AddComponent<MeshRenderer>().SetMesh(plane);
    wall.GetComponent<MeshRenderer>()->SetSharedMaterial(material);

    GameObject& sun = engine.CreateObject("sun");
    sun.transform().SetRotation(LookRotation({0.4f, -1, 0.6f}));
    sun.AddComponent<Light>().SetIntensity(0.8f);
}

// A width of 0 leaves the camera without a target texture, so it draws to the screen; a caller
// that reads targetTexture() must pass a real size. The camera is not moved here, and BuildScene
// places its objects for a viewer at the origin looking along +z.
Camera& MakeCamera(Engine& engine, int width, int height, int depthBits) {
    GameObject& object = engine.CreateObject("camera");
    Camera& camera = object.AddComponent<Camera>();
    if (width > 0) {
        camera.SetTargetTexture(engine.CreateAsset<RenderTexture>(engine, width, height, depthBits));
    }
    return camera;
}

// The benchmark's argument is the number of pixel-filling threads (1 is the one-core figure).
Renderer& InstallRenderer(Engine& engine, const benchmark::State& state) {
    // The engine takes ownership, so the returned reference is good only while the engine lives.
    Renderer& renderer = engine.Install(std::make_unique<Renderer>(engine));
    renderer.settings().threads = static_cast<int>(state.range(0));
    return renderer;
}

// Called after the timed loop, so reading the stats adds nothing to the measured time. The
// counters are plain values, which the library reports without dividing them by iterations or
// seconds.
void ReportTriangles(benchmark::State& state, const Renderer& renderer) {
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["drawn"] = static_cast<double>(renderer.stats().drawn);
    state.counters["pixels"] = static_cast<double>(renderer.stats().pixels);
}

void BM_LitTexturedScene540x1200(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = InstallRenderer(engine, state);
    BuildScene(engine, 39, ShaderKind::Lit, Color::White(), true);
    Camera& camera = MakeCamera(engine, 540, 1200, 24);
    // The scene and the target are built before the loop, so an iteration times Render() alone.
    // DoNotOptimize makes the colour buffer count as used.
    for (auto _ : state) {
        camera.Render();
        benchmark::DoNotOptimize(camera.targetTexture()->color().data());
    }
    ReportTriangles(state, renderer);
}
BENCHMARK(BM_LitTexturedScene540x1200)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_DetectionFrame128WithReadBack(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = InstallRenderer(engine, state);
    // 6 spheres of 768 triangles plus the two 200-triangle planes: about 5,000 triangles.
    BuildScene(engine, 6, ShaderKind::FlatColor, {1, 0, 0.5f, 1}, false);
    Camera& camera = MakeCamera(engine, 128, 128, 32);
    camera.SetBackgroundColor(Color::Black());
    Ref<Texture2D> image = engine.CreateAsset<Texture2D>(engine, 128, 128, TextureFormat::RGB24);
    for (auto _ : state) {
        camera.Render();
        // ReadPixels is given no source and reads the active target, so the camera's texture is
        // pushed first. The pop straight after keeps the stack balanced from one iteration to the
        // next.
        renderer.PushActiveTarget(camera.targetTexture().get());
        renderer.ReadPixels(*image, RectInt{0, 0, 128, 128}, 0, 0);
        renderer.PopActiveTarget();
        image->Apply();
        benchmark::DoNotOptimize(image->GetRawTextureData().data());
    }
    ReportTriangles(state, renderer);
}
BENCHMARK(BM_DetectionFrame128WithReadBack)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_PhotoCapture228x512Rgb565(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = InstallRenderer(engine, state);
    BuildScene(engine, 39, ShaderKind::Lit, Color::White(), true);
    Camera& camera = MakeCamera(engine, 228, 512, 24);
    // The photo, the camera's target and the read rectangle share one size, so the copy covers the
    // whole picture from (0, 0); change all three together. RGB565 takes two bytes a pixel,
    // 233,472 bytes here.
    Ref<Texture2D> photo = engine.CreateAsset<Texture2D>(engine, 228, 512, TextureFormat::RGB565);
    for (auto _ : state) {
        camera.Render();
        renderer.PushActiveTarget(camera.targetTexture().get());
        renderer.ReadPixels(*photo, RectInt{0, 0, 228, 512}, 0, 0);
        renderer.PopActiveTarget();
        photo->Apply();
        benchmark::DoNotOptimize(photo->GetRawTextureData().data());
    }
    ReportTriangles(state, renderer);
}
BENCHMARK(BM_PhotoCapture228x512Rgb565)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_WindowFrame540x1200(benchmark::State& state) {
    // The virtual room drawn by the feed camera as the AR camera image, the main camera showing it as its
    // background with the 30,000-triangle scene on top: the whole render stage of a frame.
    Engine engine;
    engine.screen().SetSize(540, 1200);
    Renderer& renderer = InstallRenderer(engine, state);
    Resources& resources = engine.Install(std::make_unique<Resources>(engine, ContentFolder::BuiltIn()));
    Ref<Model> room = resources.Load<Model>("rooms/living_room");
    // Without the room there is nothing to time: the run is marked as failed and left before the
    // loop starts.
    if (!room) {
        state.SkipWithError("the virtual room is missing");
        return;
    }
    GameObject& roomObject = room->Instantiate(engine, "Room");
    const int roomLayer = 8;
    // The layer is set on the direct children of the room's root. It is what lets the two cameras
    // tell the room from the spheres.
    for (std::size_t i = 0; i < roomObject.transform().childCount(); ++i) {
        roomObject.transform().GetChild(i).gameObject().SetLayer(roomLayer);
    }
    Camera& feed = MakeCamera(engine, 540, 1200, 24);
    feed.transform().SetPosition({0, 1.4f, 0});
    feed.SetCullingMask(1u << roomLayer);
    // The main camera shows this camera's target as its background, so the feed has to be drawn
    // earlier in the same frame; the low depth gives that order.
    feed.SetDepth(-10);
    BuildScene(engine, 39, ShaderKind::Lit, Color::White(), true);
    Camera& camera = MakeCamera(engine, 0, 0, 0);
    camera.gameObject().SetTag("MainCamera");
    // The two masks are complements: bit 8 alone for the feed, every bit but 8 here, so no layer
    // is drawn by both cameras.
    camera.SetCullingMask(~(1u << roomLayer));
    camera.SetClearFlags(CameraClearFlags::Background);
    camera.SetBackgroundTexture(feed.targetTexture());
    for (auto _ : state) {
        // This goes through the renderer, not one camera, so the feed and the main camera are both
        // in the measured time.
        renderer.Render();
        benchmark::DoNotOptimize(renderer.screenImage().data());
    }
    ReportTriangles(state, renderer);
}
BENCHMARK(BM_WindowFrame540x1200)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_FullScreenTexturedQuad(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = InstallRenderer(engine, state);
    Ref<Material> material = engine.CreateAsset<Material>(engine, static_cast<ShaderKind>(state.range(1)));
    material->SetMainTexture(Checker(engine, 256));
    Ref<Mesh> quad = engine.CreateAsset<Mesh>(engine);
    MeshBuilder::Quad(*quad, {10, 10});
    GameObject& object = engine.CreateObject("quad");
    // At 2 m the view is about 1.04 m wide and 2.31 m high, so the 10 m quad covers all 648,000
    // pixels and the time is nearly all pixel filling.
    object.transform().SetPosition({0, 0, 2});
    object.AddComponent<MeshRenderer>().SetMesh(quad);
    object.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    Camera& camera = MakeCamera(engine, 540, 1200, 24);
    for (auto _ : state) {
        camera.Render();
        benchmark::DoNotOptimize(camera.targetTexture()->color().data());
    }
    ReportTriangles(state, renderer);
}
// The first argument is the thread count, the second the ShaderKind value cast above, so three
// shaders are compared on one thread.
BENCHMARK(BM_FullScreenTexturedQuad)->Args({1, 0})->Args({1, 1})->Args({1, 2})->Unit(benchmark::kMillisecond);

}  // namespace
