#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonReadResult.h"

namespace kiln {

// Objects keep their keys in the order they were written or read.
using OrderedJson = nlohmann::ordered_json;

// Documents nested deeper than this are refused unread, so hostile input can neither exhaust the stack
// of a recursive walk nor the memory of a huge tree.
inline constexpr int kMaxJsonDepth = 64;

// Counts '[' and '{' outside strings; stops at the first level beyond the limit. Says nothing about
// whether the text is otherwise valid JSON.
bool JsonDepthWithin(std::string_view text, int limit = kMaxJsonDepth);

// Checks that `text` is one JSON document within the depth limit, building nothing: Ok, ParseError or
// TooDeep, with the reason in `error`.
JsonReadStatus CheckJsonDocument(std::string_view text, std::string& error);

// Parses any JSON document. Refuses text nested deeper than kMaxJsonDepth before building anything.
// On failure returns no value and, when `error` is given, the reason.
std::optional<OrderedJson> ParseJsonDocument(std::string_view text, std::string* error = nullptr);
// The same, with the refusal's kind: Ok, ParseError or TooDeep.
JsonReadStatus ParseJsonDocument(std::string_view text, OrderedJson& out, std::string& error);

// Compact text: no whitespace between tokens. Invalid UTF-8 in strings is replaced, never thrown.
std::string DumpJson(const OrderedJson& json);

}  // namespace kiln
