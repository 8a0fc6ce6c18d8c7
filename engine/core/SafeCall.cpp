/*
 * Turns a caught exception into one Exception log entry made of a place or object name and the
 * message. The component overload takes the name and the log from the component and passes them to
 * the general one.
 */
#include "engine/core/SafeCall.h"

#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"

namespace kiln {

namespace {

std::string Describe(std::exception_ptr error) {
    try {
        // Rethrowing is how the message is reached through an exception_ptr, which must not be
        // null. Something like a thrown int falls through to the fixed text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

}  // namespace

void ReportException(Log& log, std::string_view where, std::exception_ptr error) {
    log.Write(LogKind::Exception, fmt::format("{}: {}", where, Describe(error)), CaptureStackTrace(2));
}

void ReportException(const Component& component, std::exception_ptr error) {
    // A component that is not attached is reported on stderr with "?" as its name, without asking
    // it for a log or game object.
    if (!component.attached()) {
        fmt::print(stderr, "Exception: ?: {}\n{}", Describe(error), CaptureStackTrace(2));
        return;
    }
    ReportException(component.log(), component.gameObject().name(), error);
}

}  // namespace kiln
