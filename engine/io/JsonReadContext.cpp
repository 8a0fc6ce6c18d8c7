/*
 * Records read errors with their place in the document, flattening the stack of keys and indexes
 * into path text only once something has failed.
 */
#include "engine/io/JsonReadContext.h"

namespace kiln::json_detail {

void ReadContext::Fail(std::string message) {
    std::string path;
    for (const Segment& segment : path_) {
        if (segment.isIndex) {
            path += '[';
            path += std::to_string(segment.index);
            path += ']';
            continue;
        }
        // No dot goes before the first key or an index: skins, 1, desk becomes "skins[1].desk".
        if (!path.empty()) {
            path += '.';
        }
        path += segment.key;
    }
    errors_.push_back({std::move(path), std::move(message)});
}

void ReadContext::Expected(std::string_view expected, std::string_view found) {
    std::string message = "expected ";
    message += expected;
    message += ", found ";
    message += found;
    Fail(std::move(message));
}

void ReadContext::OutOfRange(std::string_view number) {
    std::string message(number);
    message += " is out of range";
    Fail(std::move(message));
}

}  // namespace kiln::json_detail
