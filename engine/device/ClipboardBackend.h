#pragma once

#include <string>
#include <string_view>

namespace kiln {

// Where clipboard text lives: the system's clipboard, or memory in headless runs.
class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    virtual std::string_view name() const = 0;
    virtual std::string Get() = 0;
    // False when the system refused; the reason goes to `error`.
    virtual bool Set(const std::string& text, std::string& error) = 0;
};

}  // namespace kiln
