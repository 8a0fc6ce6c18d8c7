/*
 * Reads the install's id from its file, or makes a new one and tries to store it, so the caller
 * receives an id either way.
 */
#include "state/DeviceId.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace wispdeck {

namespace {

// An id is one line; a longer file is no id.
constexpr std::uint64_t kMaxIdFileBytes = 4096;

}  // namespace

std::string DeviceId::LoadOrCreate(const std::string& path, kiln::Log& log) {
    std::string text;
    if (kiln::Files::IsFile(path) && kiln::Files::ReadText(path, text, kMaxIdFileBytes)) {
        // The stored id ends in a newline, which must go before the check. Trailing spaces and
        // carriage returns are dropped too; leading blanks are not.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
            text.pop_back();
        }
        if (kiln::IsGuidText(text)) {
            return text;
        }
        // Reached when the file was read but its text is no id; a missing or unreadable file gets
        // a new id without this warning.
        log.Warning("DeviceId: {} holds no id; making a new one", path);
    }
    std::string id = kiln::NewGuid();
    if (kiln::FileStatus status = kiln::Files::WriteText(path, id + "\n"); !status) {
        log.Warning("DeviceId: cannot keep the device id: {}", status.message);
    }
    return id;
}

}  // namespace wispdeck
