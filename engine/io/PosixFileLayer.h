#pragma once

#include "engine/io/FileLayer.h"

namespace kiln {

// The file layer of the running system: open(2), write(2), fsync(2), close(2), rename(2), unlink(2).
class PosixFileLayer final : public FileLayer {
public:
    FileStatus Create(const std::string& path, int& handle) override;
    FileStatus Write(int handle, std::span<const std::uint8_t> bytes, std::size_t& written) override;
    FileStatus Flush(int handle) override;
    FileStatus Close(int handle) override;
    FileStatus Rename(const std::string& from, const std::string& to) override;
    FileStatus Remove(const std::string& path) override;
};

}  // namespace kiln
