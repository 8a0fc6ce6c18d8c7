#pragma once

#include <exception>
#include <string_view>

namespace kiln {

class Component;
class Log;

// A throw caught from a callback goes to the log as an Exception, "where: what", with the stack trace of
// the catch.
void ReportException(Log& log, std::string_view where, std::exception_ptr error);
// Names the component's object, or "?" for a component on none (its trace then goes to standard error,
// for there is no log to reach).
void ReportException(const Component& component, std::exception_ptr error);

// Runs a callback that is not the engine's own code (a game callback, a listener); a throw is reported
// and the caller goes on with the next.
template <class F>
void SafeCall(Log& log, std::string_view where, F&& call) {
    try {
        call();
    } catch (...) {
        ReportException(log, where, std::current_exception());
    }
}

// The same on behalf of a component; its object's name is read only once the call has thrown, so a
// callback that renames its object is reported under the new name.
template <class F>
void SafeCall(const Component& component, F&& call) {
    try {
        call();
    } catch (...) {
        ReportException(component, std::current_exception());
    }
}

}  // namespace kiln
