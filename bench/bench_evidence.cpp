// The capture and the evidence screens. The matching of one 128 x 128 key-colour image alone (target
// 50 us); a photo end to end as the camera button takes it in the game, the ghost in view: detection,
// the picture, matching, scoring and the hand-over to the desk (target 3 ms on one core); the stash
// rebuilt with fifteen sound tiles, 15,360 waveform dots; and the game's whole frame with the camera
// screen shown, once idle and once while a video records (16 ms on one renderer thread, 8 ms on four).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bench/support/GameBenchRig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture2D.h"
#include "evidence/AudioInput.h"
#include "evidence/Evidence.h"
#include "evidence/EvidenceCapture.h"
#include "evidence/StashEvidenceButton.h"
#include "evidence/StashUI.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "scenes/KeyColors.h"
#include "state/GameData.h"
#include "state/SaveManager.h"

namespace {

using namespace wispdeck;
using namespace wispdeck::bench;

constexpr int kSide = 128;

// A detection image as a haunted view gives it: mostly background, a handprint, the ghost's head and
// body, a lit reader, and a scatter of pixels near but not on a key colour.
std::vector<kiln::Color> HauntedView() {
    std::vector<kiln::Color> pixels(kSide * kSide, kiln::Color::Black());
    const auto paint = [&pixels](int x0, int y0, int w, int h, kiln::Color color) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                pixels[static_cast<std::size_t>(y * kSide + x)] = color;
            }
        }
    };
    const auto key = [](std::string_view kind) {
        for (const KeyColors::Entry& entry : KeyColors::kTable) {
            if (entry.kind == kind) {
                return entry.color();
            }
        }
        return kiln::Color::Black();
    };
    paint(10, 10, 20, 30, key("handprint"));
    paint(60, 80, 16, 16, key("ghosthead"));
    paint(56, 20, 24, 60, key("ghostbody"));
    paint(100, 40, 8, 12, key("emf"));
    for (int i = 0; i < kSide * kSide; i += 7) {
        if (pixels[static_cast<std::size_t>(i)] == kiln::Color::Black()) {
            pixels[static_cast<std::size_t>(i)] = {0.3f, 0.3f, 0.35f, 1};
        }
    }
    return pixels;
}

void BM_MatchDetection128(benchmark::State& state) {
    kiln::Engine engine;
    engine.Install(std::make_unique<kiln::Resources>(engine, kiln::ContentFolder::BuiltIn()));
    KeyColors::Register(engine);
    auto& capture = engine.CreateObject("Capture").AddComponent<EvidenceCapture>();
    KeyColors::GiveCapture(capture, engine);
    const std::vector<kiln::Color> view = HauntedView();
    std::vector<EvidenceCapture::FocalEvidence> entries;
    for (auto _ : state) {
        state.PauseTiming();
        kiln::Ref<kiln::Texture2D> image =
            engine.CreateAsset<kiln::Texture2D>(engine, kSide, kSide, kiln::TextureFormat::RGB24);
        image->SetPixels(view);
        image->Apply();
        entries.clear();
        state.ResumeTiming();
        capture.Analyze(*image, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["kinds"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_MatchDetection128)->Unit(benchmark::kMicrosecond);

// The game warmed up, the full desk placed and the haunt in view, the phone on `screen`; null with the
// reason when the game lacks its capture.
EvidenceCapture* StageCapture(GameFrameRig& rig, const std::string& screen, std::string& why) {
    if (!rig.WarmUp(why) || !PlaceFullDesk(rig.engine(), why) || !StartHaunt(rig.engine(), 30, why)) {
        return nullptr;
    }
    kiln::Engine& engine = rig.engine();
    Controller* hub = engine.FindObjectOfType<Controller>();
    MainUI* phone = engine.FindObjectOfType<MainUI>();
    EvidenceCapture* capture = hub == nullptr ? nullptr : hub->captureScript.get();
    if (capture == nullptr || phone == nullptr) {
        why = "the game scene has no capture or phone";
        return nullptr;
    }
    phone->currentMenu = screen;
    for (int i = 0; i < kSettledFrames; ++i) {
        ShowGhost(engine);
        rig.Frame(0);
    }
    return capture;
}

SaveManager* Save(kiln::Engine& engine) {
    kiln::GameObject* manager = engine.Find("GameManager");
    return manager == nullptr ? nullptr : manager->GetComponent<SaveManager>();
}

// What the photos and videos put on the desk, taken off again so that the next capture is not refused.
void ClearDesk(SaveManager& save) {
    while (!save.gameData.deskEvidence.empty()) {
        save.RemoveEvidenceFromDesk(save.gameData.deskEvidence.front());
    }
}

// The argument is the number of renderer threads.
void BM_TakePhoto(benchmark::State& state) {
    GameFrameRig rig(static_cast<int>(state.range(0)));
    std::string why;
    EvidenceCapture* capture = StageCapture(rig, "camera", why);
    if (capture == nullptr) {
        state.SkipWithError(why.c_str());
        return;
    }
    SaveManager* save = Save(rig.engine());
    if (save == nullptr) {
        state.SkipWithError("the game has no save manager");
        return;
    }
    std::size_t kinds = 0;
    for (auto _ : state) {
        capture->TakePhoto();
        state.PauseTiming();
        if (!save->gameData.deskEvidence.empty()) {
            kinds = save->gameData.deskEvidence.front().focalEvidences.size();
        }
        ClearDesk(*save);
        capture->cameraButtonHideTimer = 0;
        state.ResumeTiming();
    }
    if (!rig.faults().empty()) {
        state.SkipWithError(("the game logged an error: " + rig.faults().front()).c_str());
        return;
    }
    state.counters["kinds"] = static_cast<double>(kinds);
}
BENCHMARK(BM_TakePhoto)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A full desk and a full archive of sound recordings, each with its 15-second file: every tile draws its
// 1024 dots. One iteration is the stash's showing, which rebuilds both grids, and the next frame, in
// which the new tiles start and lay out their waveforms; the phone then turns back to the plain view.
void BM_StashRebuild15SoundTiles(benchmark::State& state) {
    GameFrameRig rig(1);
    std::string why;
    if (!rig.WarmUp(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    kiln::Engine& engine = rig.engine();
    SaveManager* save = Save(engine);
    MainUI* phone = engine.FindObjectOfType<MainUI>();
    if (save == nullptr || phone == nullptr || !phone->stashScript) {
        state.SkipWithError("the game has no save, phone or stash");
        return;
    }
    const std::vector<float> recording(AudioInput::kRecordingSamples, 0.05f);
    GameData& data = save->gameData;
    for (int i = 0; i < data.deskSlots + data.archiveSlots; ++i) {
        Evidence sound(0, 0, {}, {}, recording, "sound", {}, {});
        (i < data.deskSlots ? data.deskEvidence : data.archiveEvidence).push_back(std::move(sound));
    }
    int tiles = 0;
    int dots = 0;
    for (auto _ : state) {
        phone->currentMenu = "stash";
        rig.Frame(0);
        rig.Frame(0);
        state.PauseTiming();
        tiles = 0;
        dots = 0;
        for (const StashEvidenceButton* tile : engine.FindObjectsOfType<StashEvidenceButton>()) {
            ++tiles;
            dots += static_cast<int>(std::count_if(tile->dots.begin(), tile->dots.end(),
                                                   [](const auto& dot) { return static_cast<bool>(dot); }));
        }
        phone->currentMenu = "none";
        rig.Frame(0);
        state.ResumeTiming();
    }
    if (!rig.faults().empty()) {
        state.SkipWithError(("the game logged an error: " + rig.faults().front()).c_str());
        return;
    }
    state.counters["tiles"] = tiles;
    state.counters["dots"] = dots;
}
BENCHMARK(BM_StashRebuild15SoundTiles)->Iterations(30)->Unit(benchmark::kMillisecond);

// The arguments are the number of renderer threads and whether a video records throughout.
void BM_GameFrameWithCapture540x1200(benchmark::State& state) {
    GameFrameRig rig(static_cast<int>(state.range(0)));
    std::string why;
    EvidenceCapture* capture = StageCapture(rig, state.range(1) != 0 ? "video" : "camera", why);
    if (capture == nullptr) {
        state.SkipWithError(why.c_str());
        return;
    }
    kiln::Engine& engine = rig.engine();
    SaveManager* save = Save(engine);
    if (save == nullptr) {
        state.SkipWithError("the game has no save manager");
        return;
    }
    const bool recording = state.range(1) != 0;
    int videos = 0;
    for (auto _ : state) {
        if (recording && !capture->recording && capture->videoButtonHideTimer <= 0) {
            state.PauseTiming();
            ClearDesk(*save);
            capture->TakeVideo();
            ++videos;
            state.ResumeTiming();
        }
        ShowGhost(engine);
        rig.Frame(0);
        benchmark::DoNotOptimize(engine.GetService<kiln::Renderer>().screenImage().data());
    }
    if (!rig.faults().empty()) {
        state.SkipWithError(("the game logged an error: " + rig.faults().front()).c_str());
        return;
    }
    state.counters["videos"] = videos;
}
BENCHMARK(BM_GameFrameWithCapture540x1200)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
