#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "fuzz/SaveOracle.h"
#include "state/SaveCodec.h"

namespace wispdeck {
namespace {

std::filesystem::path SourceRoot() {
    if (const char* root = std::getenv("WISPDECK_SOURCE_DIR")) {
        return root;
    }
    // Run by hand, outside ctest: this file's own place in the tree.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    EXPECT_TRUE(kiln::Files::ListFolder(folder, names, kiln::FolderListing::Files)) << folder;
    std::vector<std::filesystem::path> paths;
    for (const std::string& name : names) {
        paths.push_back(folder / name);
    }
    return paths;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(kiln::Files::ReadBytes(path, bytes, 1 << 30)) << path;
    return std::string(bytes.begin(), bytes.end());
}

// The fuzzer's seeds are real saves of every form; they must stay so as the format grows.
TEST(SaveFuzzFixtures, TheSeedsAreSavesOfEveryForm) {
    const std::filesystem::path seeds = SourceRoot() / "fuzz" / "seeds";
    const std::map<std::string, SaveCodec::SaveForm> forms = {
        {"new.json", SaveCodec::SaveForm::Plain},
        {"full.json", SaveCodec::SaveForm::Plain},
        {"legacy.json", SaveCodec::SaveForm::Legacy},
        {"tampered.json", SaveCodec::SaveForm::Tampered},
    };
    for (const auto& [name, form] : forms) {
        SaveCodec::SaveReading reading = SaveCodec::ReadSave(ReadAll(seeds / name));
        EXPECT_EQ(reading.form, form) << name << ": " << reading.problem;
        EXPECT_EQ(reading.problem, "") << name;
    }
    // The legacy seed is the full one scrambled, without its integrity value.
    GameData legacy = SaveCodec::ReadSave(ReadAll(seeds / "legacy.json")).data;
    GameData full = SaveCodec::ReadSave(ReadAll(seeds / "full.json")).data;
    full.prevAlignmentScore = 0;
    EXPECT_EQ(legacy, full);
    for (const char* name : {"settings.json", "settings-custom.json"}) {
        EXPECT_TRUE(SaveCodec::ReadSettings(ReadAll(seeds / name)).read) << name;
    }
}

// Inputs that once broke the readers, or come close to it, replayed through the fuzzer's oracle.
TEST(SaveFuzzFixtures, EveryKeptInputPassesTheRoundTripOracle) {
    std::vector<std::filesystem::path> inputs = FilesIn(SourceRoot() / "tests" / "state" / "fuzz-crashers");
    EXPECT_FALSE(inputs.empty());
    for (const std::filesystem::path& seed : FilesIn(SourceRoot() / "fuzz" / "seeds")) {
        inputs.push_back(seed);
    }
    for (const std::filesystem::path& input : inputs) {
        EXPECT_EQ(fuzz::CheckSaveRoundTrip(ReadAll(input)), "") << input.filename();
    }
}

}  // namespace
}  // namespace wispdeck
