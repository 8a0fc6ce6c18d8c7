#pragma once

#include <cstdint>
#include <string_view>

namespace kiln::json_detail {

enum class NumberRead { Ok, NotWhole, OutOfRange };

// Reads a JSON number's text. Whole-number readers refuse fractions and exponents. Real readers refuse
// values beyond the type's range and read values too small for it as zero.
NumberRead ReadSigned(std::string_view number, std::int64_t& out);
NumberRead ReadUnsigned(std::string_view number, std::uint64_t& out);
NumberRead ReadFloat(std::string_view number, float& out);
NumberRead ReadDouble(std::string_view number, double& out);

bool IsWholeNumber(std::string_view number);

}  // namespace kiln::json_detail
