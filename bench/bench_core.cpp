/*
 * Measures two costs of the engine's object model: a frame over many components that do almost
 * nothing, and making and destroying a small object tree. Both use the same near-empty component,
 * so the time is mostly the engine's own.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Empty : public kiln::Component {
public:
    // Keeps the call from being optimised down to nothing.
    void Update() override { benchmark::DoNotOptimize(this); }
};

// Target: 10,000 components with an empty Update under 0.5 ms a frame (50 ns a component).
void BM_FrameWithTenThousandUpdates(benchmark::State& state) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    for (int i = 0; i < 10000; ++i) {
        engine.CreateObject("Empty").AddComponent<Empty>();
    }
    // One frame runs untimed, so work done only in the first frame stays out of the result.
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWithTenThousandUpdates)->Unit(benchmark::kMicrosecond);

// Target: Instantiate plus Destroy of a 20-object template under 20 microseconds.
void BM_InstantiateAndDestroyTwentyObjects(benchmark::State& state) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    kiln::Template twenty{"Twenty", [](kiln::Scene& scene) -> kiln::GameObject& {
                              kiln::GameObject& root = scene.engine().CreateObject("Root");
                              root.AddComponent<Empty>();
                              // The root and 19 children make the 20 objects.
                              for (int i = 0; i < 19; ++i) {
                                  kiln::GameObject& child = scene.engine().CreateObject("Child");
                                  child.AddComponent<Empty>();
                                  child.transform().SetParent(&root.transform(), false);
                              }
                              return root;
                          }};
    for (auto _ : state) {
        kiln::GameObject& made = engine.Instantiate(twenty, {1, 0, 0}, glm::quat(1, 0, 0, 0));
        engine.Destroy(made);
        // Timed along with the two calls above, with a time step of zero.
        engine.Frame(0);
    }
}
BENCHMARK(BM_InstantiateAndDestroyTwentyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
