#pragma once

#include "engine/io/FileLayer.h"

namespace kiln {

// The file layer of the running system: open(2), write(2), fsync(2), close(2), rename(2), unlink(2), and
// renameat2(2) without replacing, or link(2) and unlink(2) where the file system lacks it.
class PosixFileLayer final : public FileLayer {
public:
    FileStatus Create(const std::string& path, int& handle) override;
    FileStatus Write(int handle, std::span<const std::uint8_t> bytes, std::size_t& written) override;
    FileStatus Flush(int handle) override;
    FileStatus Close(int handle) override;
    FileStatus Rename(const std::string& from, const std::string& to) override;
    FileStatus RenameNoReplace(const std::string& from, const std::string& to) override;
    FileStatus SyncFolder(const std::string& folder) override;
    FileStatus Remove(const std::string& path) override;
};

}  // namespace kiln
