#pragma once

#include <string>
#include <vector>

namespace kiln {

enum class JsonReadStatus {
    Ok,          // the document was read into the target; fieldErrors lists the values left out
    ParseError,  // not JSON; the target is untouched
    TooDeep,     // nested deeper than kMaxJsonDepth; refused before parsing, the target is untouched
    WrongKind,   // the root value is not of the target's kind; the target is untouched
};

// A value of the wrong kind that was left out of a read; its target kept the value it had.
struct JsonFieldError {
    std::string path;  // "skins.desk", "items[2].price"; empty for the root
    std::string message;

    std::string ToString() const { return path.empty() ? message : path + ": " + message; }
};

struct JsonReadResult {
    JsonReadStatus status = JsonReadStatus::Ok;
    std::string error;  // why the document was refused; empty when status is Ok
    std::vector<JsonFieldError> fieldErrors;

    // The document went into the target, perhaps leaving some values out.
    bool applied() const { return status == JsonReadStatus::Ok; }
    // The document went into the target whole.
    bool ok() const { return applied() && fieldErrors.empty(); }
    // One line for the log: the refusal, or the values left out.
    std::string Describe() const;
};

}  // namespace kiln
