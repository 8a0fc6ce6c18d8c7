#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/io/FileStatus.h"

namespace kiln {

// The low-level steps of a whole-file write. AtomicFile goes through this so a test can make any single
// step fail or come up short and check that the file being replaced survives. Implementations are used
// from several threads at once.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Creates a file that must not exist yet and opens it for writing.
    virtual FileStatus Create(const std::string& path, int& handle) = 0;
    // May write fewer bytes than given; `written` says how many went out.
    virtual FileStatus Write(int handle, std::span<const std::uint8_t> bytes, std::size_t& written) = 0;
    // Forces what was written to the device.
    virtual FileStatus Flush(int handle) = 0;
    virtual FileStatus Close(int handle) = 0;
    // Replaces `to` with `from` in one step.
    virtual FileStatus Rename(const std::string& from, const std::string& to) = 0;
    // Gives `from` the name `to` only while no file holds it, in one step; EEXIST when one does.
    virtual FileStatus RenameNoReplace(const std::string& from, const std::string& to) = 0;
    // Makes the names in `folder` (a rename's outcome) survive a power cut.
    virtual FileStatus SyncFolder(const std::string& folder) = 0;
    virtual FileStatus Remove(const std::string& path) = 0;
};

}  // namespace kiln
