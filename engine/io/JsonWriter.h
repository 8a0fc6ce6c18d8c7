#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kiln::json_detail {

// Appends compact JSON to a text, for the record writer. Floats take their shortest round-trip form
// ("0.1" for 0.1f), with ".0" added to whole numbers so they read as fractions; non-finite ones are
// written as 0.0. Strings are escaped, invalid UTF-8 bytes replaced by U+FFFD.
class JsonWriter {
public:
    void Bool(bool value) { text_ += value ? "true" : "false"; }
    void Signed(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    // A quoted key and its colon.
    void Key(std::string_view name);
    void Char(char c) { text_ += c; }
    // Ends an object or list whose entries were each followed by a comma.
    void Close(char closer);

    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace kiln::json_detail
