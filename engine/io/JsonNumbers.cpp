#include "engine/io/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kiln::json_detail {

namespace {

template <class Integer>
NumberRead ReadInteger(std::string_view number, Integer& out) {
    if (!IsWholeNumber(number)) {
        return NumberRead::NotWhole;
    }
    Integer value{};
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) {
        return NumberRead::OutOfRange;
    }
    out = value;
    return NumberRead::Ok;
}

// Whether a number that does not fit a type is too small for it rather than too large. A wider type
// decides; beyond even long double, the sign of the exponent does.
bool IsTiny(std::string_view number) {
    long double wide = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), wide);
    if (error == std::errc()) {
        return std::fabs(wide) < 1;
    }
    auto e = number.find_first_of("eE");
    return e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
}

// from_chars reads the nearest value of the type itself, so a float is never rounded twice.
template <class Real>
NumberRead ReadReal(std::string_view number, Real& out) {
    Real value{};
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range && IsTiny(number)) {
        out = number.starts_with('-') ? -Real(0) : Real(0);
        return NumberRead::Ok;
    }
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        return NumberRead::OutOfRange;
    }
    out = value;
    return NumberRead::Ok;
}

}  // namespace

bool IsWholeNumber(std::string_view number) {
    return !number.empty() && number.find_first_of(".eE") == std::string_view::npos;
}

NumberRead ReadSigned(std::string_view number, std::int64_t& out) {
    return ReadInteger(number, out);
}

NumberRead ReadUnsigned(std::string_view number, std::uint64_t& out) {
    if (number.starts_with('-')) {
        // "-0" is zero; any other negative number is below every unsigned type.
        std::int64_t value = 0;
        NumberRead read = ReadInteger(number, value);
        if (read != NumberRead::Ok) {
            return read;
        }
        if (value != 0) {
            return NumberRead::OutOfRange;
        }
        out = 0;
        return NumberRead::Ok;
    }
    return ReadInteger(number, out);
}

NumberRead ReadFloat(std::string_view number, float& out) {
    return ReadReal(number, out);
}

NumberRead ReadDouble(std::string_view number, double& out) {
    return ReadReal(number, out);
}

}  // namespace kiln::json_detail
