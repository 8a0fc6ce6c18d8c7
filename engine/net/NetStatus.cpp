/*
 * Builds a failure message from an errno value, taking the text from the generic (POSIX) category.
 */
#include "engine/net/NetStatus.h"

#include <system_error>

namespace kiln {

NetStatus NetStatus::FromErrno(int error, std::string_view what) {
    std::string message(what);
    message += ": ";
    message += std::error_code(error, std::generic_category()).message();
    return Failure(std::move(message));
}

}  // namespace kiln
