#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/io/Files.h"
#include "evidence/MediaStore.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck::testing {

using Bytes = std::vector<std::uint8_t>;

// An Engine whose data folder is a fresh temporary one, with the media store bound to it.
class MediaTest : public kiln::testing::KilnTest {
protected:
    MediaTest() {
        MediaStore::ResetForTests();
        engine().settings().dataDir = folder.path().string();
        MediaStore::Bind(engine());
    }
    ~MediaTest() override { MediaStore::ResetForTests(); }
    void TearDown() override {
        // The store must not outlive the engine it logs to.
        MediaStore::ResetForTests();
        KilnTest::TearDown();
    }

    std::filesystem::path MediaPath(const std::string& name) const { return folder / "Media" / name; }
    Bytes FileBytes(const std::filesystem::path& path) const {
        Bytes bytes;
        kiln::Files::ReadBytes(path, bytes, 1 << 30);
        return bytes;
    }
    void Put(const std::filesystem::path& path, const Bytes& bytes) const {
        kiln::Files::CreateFolder(path.parent_path());
        ASSERT_TRUE(kiln::Files::WriteBytes(path, bytes));
    }
    // The media folder's file names, sorted.
    std::vector<std::string> ListMedia() const {
        std::vector<std::string> names;
        kiln::Files::ListFolder(folder / "Media", names, kiln::FolderListing::Files);
        return names;
    }

    kiln::testing::TempFolder folder;
};

}  // namespace wispdeck::testing
