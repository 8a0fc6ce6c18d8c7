#pragma once

#include <stdexcept>
#include <string>

namespace kiln {

// Thrown when a null or stale Ref is used; the engine logs it as an Exception like any other throw.
class NullRefError : public std::runtime_error {
public:
    explicit NullRefError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace kiln
