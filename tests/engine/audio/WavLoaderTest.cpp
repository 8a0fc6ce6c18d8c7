/*
 * Loads WAV files through Resources from a temporary folder, by path without extension. The
 * fixture registers the WAV loader first, then each test writes a file and asks for it, getting a
 * clip or null with a logged reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/audio/WavLoader.h"
#include "engine/io/Files.h"
#include "engine/render/Resources.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace kiln::testing {
namespace {

class WavLoaderTest : public KilnTest {
protected:
    WavLoaderTest() : resources(engine().Install(std::make_unique<Resources>(engine(), folder.path()))) {
        RegisterWavLoader(resources);
    }

    // Must stay declared before resources: members are initialised in this order, and resources is
    // built from the folder's path.
    TempFolder folder;
    Resources& resources;
};

TEST_F(WavLoaderTest, AWavLoadsAsAClipByItsPath) {
    std::filesystem::create_directories(folder / "sounds");
    ASSERT_TRUE(WavFile::Write(folder / "sounds" / "open.wav", WavData{22050, 1, {0.5f, -0.5f, 0.25f, 0}}));
    Ref<AudioClip> clip = resources.Load<AudioClip>("sounds/open");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_TRUE(resources.Load<AudioClip>("sounds/open") == clip) << "a second load reuses the clip";
}

TEST_F(WavLoaderTest, ADamagedWavGivesNullAndTheReason) {
    // Starting from a valid file and changing one byte makes the format mark the only thing wrong.
    std::vector<std::uint8_t> bytes = WavFile::Encode(WavData{22050, 1, {0.5f, -0.5f}});
    bytes[8] = 'X';  // "WAVE" no longer
    ASSERT_TRUE(Files::WriteBytes(folder / "broken.wav", bytes));
    ExpectLog(LogKind::Error, "broken.wav: not a RIFF WAVE file");
    AllowLog(LogKind::Warning, "broken");
    EXPECT_FALSE(resources.Load<AudioClip>("broken"));
}

}  // namespace
}  // namespace kiln::testing
