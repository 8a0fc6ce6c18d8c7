#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/io/FileTasks.h"
#include "engine/io/JsonRecord.h"
#include "state/GameData.h"
#include "state/SaveCodec.h"
#include "state/SaveFiles.h"
#include "state/SaveIntegrity.h"

namespace {

using wispdeck::Evidence;
using wispdeck::GameData;
using Focal = wispdeck::EvidenceCapture::FocalEvidence;

Evidence Photo(int i) {
    Evidence evidence(56, 128, {}, {}, {}, i % 2 ? "photo" : "video",
                      {Focal("ghostorb", 10, 20, 300, 4.5f), Focal("handprint", 64, 64, 120, 2.25f),
                       Focal("emf", 100, 3, 30, 0.5f)},
                      {});
    evidence.score = 7.25f;
    return evidence;
}

// 5 desk and 10 archive evidence records with entries, and 50 requests.
GameData FullGame() {
    GameData data;
    for (int i = 0; i < 5; ++i) {
        data.deskEvidence.push_back(Photo(i));
    }
    for (int i = 0; i < 10; ++i) {
        data.archiveEvidence.push_back(Photo(i));
    }
    for (int i = 0; i < 50; ++i) {
        data.messages.push_back(
            wispdeck::Message("Marta Quellen",
                              {wispdeck::QuestItem("photo", {"ghost", "ghostorb"}, 0, 5,
                                                   "ghost apparition and ghost orbs in the same photo")},
                              {"Hello! I'm looking for ", ". Can you help?"}, -1, -1,
                              40'067'154'000'000'000 + i, true, true, "", 120, 95, false));
    }
    data.purchasedShopItems = {"emf", "uv", "candles", "clipboard", "motionsensor"};
    data.deviceId = "0d6c0a3e-6b4a-4a57-9f39-3f3d1b6a2c11";
    return data;
}

std::filesystem::path BenchFolder() {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("wispdeck-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Target: under 1 ms of main-thread time for a full save: serialise, integrity pass, and hand the text to
// the file worker. The disk write itself runs off the main thread and is waited for outside the timing.
void BM_WriteFullSaveMainThread(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    wispdeck::SaveFiles files(folder.string(), nullptr);
    kiln::FileTasks tasks;
    GameData data = FullGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = wispdeck::SaveCodec::WriteSave(data);
        bytes = text.size();
        kiln::FileTask task =
            tasks.Run([&files, text = std::move(text)] { return files.Write(files.saveFile(), text); });
        state.PauseTiming();
        task.Wait();
        state.ResumeTiming();
    }
    state.counters["save_bytes"] = static_cast<double>(bytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteFullSaveMainThread)->Unit(benchmark::kMicrosecond);

// The same save end to end, with the backup rotation and the flushed, renamed write on disk.
void BM_WriteFullSaveToDisk(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder();
    wispdeck::SaveFiles files(folder.string(), nullptr);
    GameData data = FullGame();
    for (auto _ : state) {
        std::string text = wispdeck::SaveCodec::WriteSave(data);
        files.RotateBackups();
        benchmark::DoNotOptimize(files.Write(files.saveFile(), text));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteFullSaveToDisk)->Unit(benchmark::kMicrosecond);

// Target: under 1 s to read a legacy save holding five 75-frame 56 x 128 videos inline as number arrays
// (about 5.4 million numbers, 19 MB of text) and to migrate its media.
void BM_ReadLegacySaveWithInlineVideos(benchmark::State& state) {
    GameData data;
    for (int i = 0; i < 5; ++i) {
        Evidence video(56, 128, {}, {}, {}, "video", {Focal("ghostbody", 30, 60, 900, 9)}, {});
        video.video.resize(75 * 56 * 128 * 2);
        for (std::size_t b = 0; b < video.video.size(); ++b) {
            video.video[b] = static_cast<std::uint8_t>((b * 131 + static_cast<std::size_t>(i)) & 0xFF);
        }
        data.deskEvidence.push_back(std::move(video));
    }
    std::string plain = kiln::WriteJson(data);
    const std::string marker = "\"prevAlignmentScore\":0,";
    plain.erase(plain.find(marker), marker.size());
    const std::string legacy = wispdeck::SaveIntegrity::Rot39(plain);
    for (auto _ : state) {
        wispdeck::SaveCodec::SaveReading reading = wispdeck::SaveCodec::ReadSave(legacy);
        bool migrated = false;
        for (Evidence& evidence : reading.data.deskEvidence) {
            migrated = evidence.MigrateMediaToDisk() || migrated;
        }
        benchmark::DoNotOptimize(migrated);
        if (reading.form != wispdeck::SaveCodec::SaveForm::Legacy || reading.data.deskEvidence.size() != 5) {
            state.SkipWithError("the legacy save did not read");
        }
    }
    state.counters["text_MB"] = static_cast<double>(legacy.size()) / 1e6;
}
BENCHMARK(BM_ReadLegacySaveWithInlineVideos)->Unit(benchmark::kMillisecond);

}  // namespace
