// Frame times of the software renderer at the sizes the game draws: the 540 x 1200 window, the 128 x 128
// detection image and the 228 x 512 photo.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/BenchScenes.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace kiln;
using namespace bench_scenes;

// The benchmark's argument is the number of pixel-filling threads (1 is the one-core figure).
Renderer& InstallRenderer(Engine& engine, const benchmark::State& state) {
    // The engine takes ownership through the unique_ptr, so the returned reference is good only as
    // long as the caller's engine. The benchmarks here call this before building their scene.
    Renderer& renderer = engine.Install(std::make_unique<Renderer>(engine));
    renderer.settings().threads = static_cast<int>(state.range(0));
    return renderer;
}

// Called once after the timed loop, so reading the statistics costs no measured time. The counters
// are plain values: the library prints them as they stand, not divided by iterations or seconds.
void ReportTriangles(benchmark::State& state, const Renderer& renderer) {
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["drawn"] = static_cast<double>(renderer.stats().drawn);
    state.counters["pixels"] = static_cast<double>(renderer.stats().pixels);
}

void BM_LitTexturedScene540x1200(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = InstallRenderer(engine, state);
    Camera& camera = LitTexturedScene(engine, 540, 1200);
    for (auto _ : state) {
        camera.Render();
        // Passing the target's pixels here keeps the compiler from treating the rendered image as
        // unused.
        benchmark::DoNotOptimize(camera.targetTexture()->color().data());
    }
    ReportTriangles(state, renderer);
}
BENCHMARK(BM_LitTexturedScene540x1200)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_DetectionFrame128WithReadBack(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = InstallRenderer(engine, state);
    Camera& camera = DetectionScene(engine);
    // Created once outside the loop with the size of the rectangle read below, so allocation is
    // not timed. At three bytes a texel, 128 x 128 pixels make 49,152 bytes a frame.
    Ref<Texture2D> image = engine.CreateAsset<Texture2D>(engine, 128, 128, TextureFormat::RGB24);
    for (auto _ : state) {
        camera.Render();
        // ReadPixels takes no source argument, so the camera's texture is made the active target
        // first. The pop after it keeps pushes and pops paired within one iteration; without it
        // the targets would pile up as the loop runs.
        renderer.PushActiveTarget(camera.targetTexture().get());
        renderer.ReadPixels(*image, RectInt{0, 0, 128, 128}, 0, 0);
        renderer.PopActiveTarget();
        // Apply is inside the loop, so its cost counts towards the frame along with the render and
        // the read-back.
        image->Apply();
        benchmark::DoNotOptimize(image->GetRawTextureData().data());
    }
    ReportTriangles(state, renderer);
}
BENCHMARK(BM_DetectionFrame128WithReadBack)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_PhotoCapture228x512Rgb565(benchmark::State& state) {
    Engine engine;
    Renderer& renderer = InstallRenderer(engine, state);
    Camera& camera = LitTexturedScene(engine, 228, 512);
    // Two bytes a texel: 228 x 512 pixels make 233,472 bytes a photo, and the conversion from the
    // rendered colours is part of the timed read-back.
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
    Engine engine;
    Renderer& renderer = InstallRenderer(engine, state);
    Resources& resources = engine.Install(std::make_unique<Resources>(engine, ContentFolder::BuiltIn()));
    // Without its room the scene cannot be drawn, so the run is marked as failed and left before
    // the loop and the report.
    if (WindowScene(engine, resources) == nullptr) {
        state.SkipWithError("the virtual room is missing");
        return;
    }
    for (auto _ : state) {
        // Goes through the renderer, not through one camera as above, and the result is read from
        // the screen image.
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
    // The second argument is cast straight to a ShaderKind, so the values registered below must be
    // valid enumerators.
    Camera& camera = FullScreenQuadScene(engine, static_cast<ShaderKind>(state.range(1)));
    for (auto _ : state) {
        camera.Render();
        benchmark::DoNotOptimize(camera.targetTexture()->color().data());
    }
    ReportTriangles(state, renderer);
}
// Pairs of thread count and shader kind: one thread throughout, with kinds 0, 1 and 2, so the runs
// differ only in the shader.
BENCHMARK(BM_FullScreenTexturedQuad)->Args({1, 0})->Args({1, 1})->Args({1, 2})->Unit(benchmark::kMillisecond);

}  // namespace
