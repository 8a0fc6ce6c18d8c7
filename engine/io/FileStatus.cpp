/*
 * Turns an errno into a status whose text names the operation, the path and the system's reason.
 */
#include "engine/io/FileStatus.h"

#include <system_error>

namespace kiln {

FileStatus FileStatus::FromErrno(int error, std::string_view what, std::string_view path) {
    std::string message(what);
    message += ' ';
    message += path;
    message += ": ";
    message += std::error_code(error, std::generic_category()).message();
    // An errno of 0 becomes -1, so the code alone still marks a failure.
    return {error == 0 ? -1 : error, std::move(message)};
}

}  // namespace kiln
