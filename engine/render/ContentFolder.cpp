/*
 * Tries candidate folders in a fixed order and returns the first that exists, or an empty path
 * with a message naming what was tried.
 */
#include "engine/render/ContentFolder.h"

#include <system_error>

namespace kiln {
namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so a path that cannot be
    // examined counts as no folder.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path ContentFolder::BuiltIn() {
#ifdef KILN_SOURCE_CONTENT_DIR
    return KILN_SOURCE_CONTENT_DIR;
#else
    return {};
#endif
}

ContentFolder::Result ContentFolder::Resolve(const std::string& configured,
                                             const std::filesystem::path& executable) {
    if (!configured.empty()) {
        if (IsFolder(configured)) {
            return {configured, {}};
        }
        return {{}, "the content folder " + configured + " given by --content-dir does not exist"};
    }
    // /opt/kiln/bin/app gives /opt/kiln/bin/data. An empty executable path stays empty, since
    // appending to it would give a relative "data" and search the working directory.
    const std::filesystem::path beside =
        executable.empty() ? std::filesystem::path() : executable.parent_path() / "data";
    if (IsFolder(beside)) {
        return {beside, {}};
    }
    if (IsFolder(BuiltIn())) {
        return {BuiltIn(), {}};
    }
    return {{},
            "no content folder: neither " +
                (beside.empty() ? std::string("data/ next to the executable") : beside.string()) +
                " nor the source tree's " + (BuiltIn().empty() ? std::string("data/") : BuiltIn().string()) +
                " exists; give one with --content-dir"};
}

}  // namespace kiln
