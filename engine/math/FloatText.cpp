#include "engine/math/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kiln {
namespace {

template <typename T>
std::string Format(T value) {
    if (std::isnan(value)) {
        return "nan";  // whatever its sign bit says
    }
    if (value == 0) {
        return "0";  // a "-0" on a label reads as a fault
    }
    // Enough for the longest shortest form of a double ("-2.2250738585072014e-308").
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

template <typename T>
std::optional<T> Parse(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string FormatFloat(float value) {
    return Format(value);
}
std::string FormatDouble(double value) {
    return Format(value);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace kiln
