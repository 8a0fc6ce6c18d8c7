// JSON records: write and read of a save-sized record, 15 nested records of 20 fields each.
#include <benchmark/benchmark.h>

#include "engine/io/JsonRecord.h"

namespace benchjson {

// Mixes strings, integers of both widths, floats, flags, lists and an optional, so one record
// takes the reader and writer through many kinds of value.
struct Entry {
    std::string id;
    std::string type;
    std::string name;
    std::string description;
    std::int32_t price = 0;
    std::int32_t level = 0;
    std::int32_t count = 0;
    std::int64_t created = 0;
    std::int64_t updated = 0;
    float score = 0;
    float x = 0;
    float y = 0;
    float z = 0;
    double weight = 0;
    bool bought = false;
    bool completed = false;
    bool hidden = false;
    std::vector<std::string> tags;
    std::vector<float> samples;
    std::optional<std::string> note;
};
KILN_RECORD(Entry, id, type, name, description, price, level, count, created, updated, score, x, y, z, weight,
            bought, completed, hidden, tags, samples, note);

struct Root {
    std::vector<Entry> entries;
};
KILN_RECORD(Root, entries);

// Builds the same data on each call, so runs can be compared.
Root MakeRoot() {
    Root root;
    for (int i = 0; i < 15; ++i) {
        Entry e;
        // Starting at 10 keeps the suffix at two digits, 10 to 24, so each id has the same length.
        e.id = "0b7e6a3c-1f2d-4c5b-9a8e-7d6c5b4a3f" + std::to_string(10 + i);
        e.type = "equipment";
        e.name = "EMF reader mark " + std::to_string(i);
        e.description = "Reads the field strength near a haunted object; upgrades add range.";
        e.price = 100 * i;
        e.level = i;
        e.count = 3;
        // Too large for a double to hold exactly: neighbouring doubles are 8 apart here, so the +
        // i would be lost on the way through one.
        e.created = 39'800'000'000'000'000 + i;
        e.updated = 39'800'000'100'000'000 + i;
        e.score = 0.1f * static_cast<float>(i);
        e.x = 1.25f;
        e.y = -0.5f;
        e.z = 3.75f + static_cast<float>(i);
        e.weight = 2.5 * i;
        e.bought = i % 2 == 0;
        e.completed = i % 3 == 0;
        e.tags = {"ghost", "tool", "shop"};
        e.samples = {0.25f, 0.5f, 0.75f, 1.0f};
        e.note = "n" + std::to_string(i);
        root.entries.push_back(std::move(e));
    }
    return root;
}

}  // namespace benchjson

namespace {

void BM_JsonWriteRecord(benchmark::State& state) {
    const benchjson::Root root = benchjson::MakeRoot();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = kiln::WriteJson(root);
        // The record never changes, so the size of the last text holds for each iteration and can
        // be multiplied below.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_JsonWriteRecord)->Unit(benchmark::kMicrosecond);

void BM_JsonReadRecord(benchmark::State& state) {
    // Written once before the loop, so only reading is timed.
    const std::string text = kiln::WriteJson(benchjson::MakeRoot());
    for (auto _ : state) {
        // A new record each time, so no read starts from fields that an earlier one filled; its
        // construction and destruction are timed too.
        benchjson::Root root;
        kiln::JsonReadResult result = kiln::ReadJson(text, root);
        if (!result.ok()) {
            state.SkipWithError(result.Describe().c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonReadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
