#include "state/SaveFiles.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "engine/io/Files.h"
#include "engine/io/PosixFileLayer.h"

namespace wispdeck {

SaveFiles::SaveFiles(const std::string& root, std::shared_ptr<kiln::FileLayer> layer)
    : saveFile_(root + "/save.json"),
      previousSave1File_(root + "/Previous Saves/save1.json"),
      previousSave2File_(root + "/Previous Saves/save2.json"),
      previousSave3File_(root + "/Previous Saves/save3.json"),
      settingFile_(root + "/settings.json"),
      backupFolder_(root + "/Previous Saves/"),
      layer_(layer ? std::move(layer) : std::make_shared<kiln::PosixFileLayer>()) {}

const std::string& SaveFiles::previousSaveFile(int number) const {
    if (number <= 1) {
        return previousSave1File_;
    }
    return number == 2 ? previousSave2File_ : previousSave3File_;
}

kiln::FileStatus SaveFiles::RotateBackups() const {
    if (kiln::FileStatus status = kiln::Files::CreateFolder(backupFolder_); !status) {
        return status;
    }
    if (kiln::Files::Exists(previousSave3File_)) {
        if (kiln::FileStatus status = layer_->Remove(previousSave3File_); !status) {
            return status;
        }
    }
    if (kiln::Files::Exists(previousSave2File_)) {
        if (kiln::FileStatus status = layer_->Rename(previousSave2File_, previousSave3File_); !status) {
            return status;
        }
    }
    if (kiln::Files::Exists(previousSave1File_)) {
        if (kiln::FileStatus status = layer_->Rename(previousSave1File_, previousSave2File_); !status) {
            return status;
        }
    }
    if (!kiln::Files::Exists(saveFile_)) {
        return kiln::FileStatus::Ok();
    }
    std::vector<std::uint8_t> bytes;
    if (kiln::FileStatus status = kiln::Files::ReadBytes(saveFile_, bytes, kMaxSaveBytes); !status) {
        return status;
    }
    return kiln::AtomicFile::Write(previousSave1File_, bytes, *layer_);
}

kiln::FileStatus SaveFiles::Write(const std::string& path, std::string_view text) const {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return kiln::AtomicFile::Write(path, std::span<const std::uint8_t>(data, text.size()), *layer_);
}

kiln::FileStatus SaveFiles::DeleteSave() const {
    if (!kiln::Files::Exists(saveFile_)) {
        return kiln::FileStatus::Ok();
    }
    return layer_->Remove(saveFile_);
}

}  // namespace wispdeck
