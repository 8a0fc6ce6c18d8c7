#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiln {

// The shortest text that reads back as the same value, with '.' whatever the locale: 0.1f -> "0.1",
// 3 -> "3", 1e-7f -> "1e-07", 1e20f -> "1e+20". Negative zero prints as "0"; NaN as "nan", the
// infinities as "inf" and "-inf". Every label, log line and JSON float goes through these.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// Reads the whole of text as a number in the same locale-free form (no leading '+' or spaces);
// empty when it is not one.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace kiln
