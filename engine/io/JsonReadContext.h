#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonReadResult.h"

namespace kiln::json_detail {

// Where in the document a record read is, kept as views so a read without errors builds no path
// text. A key entered must stay alive until it is left.
class ReadContext {
public:
    void Enter(std::string_view key) { path_.push_back({key, 0, false}); }
    void EnterIndex(std::size_t index) { path_.push_back({{}, index, true}); }
    void Leave() { path_.pop_back(); }

    void Fail(std::string message);
    void Expected(std::string_view expected, std::string_view found);
    void OutOfRange(std::string_view number);

    std::vector<JsonFieldError> TakeErrors() { return std::move(errors_); }

private:
    struct Segment {
        std::string_view key;
        std::size_t index;
        bool isIndex;
    };
    std::vector<Segment> path_;
    std::vector<JsonFieldError> errors_;
};

}  // namespace kiln::json_detail
