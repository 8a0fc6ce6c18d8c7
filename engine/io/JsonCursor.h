#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kiln::json_detail {

enum class JsonKind { Object, Array, String, Bool, Null, Number, End };

// Walks JSON text that has already been checked, for the record reader: values are read straight into
// their fields and no tree is built. Bounds are checked all the same, so text that was not checked
// reads as nonsense, never out of bounds.
class JsonCursor {
public:
    // Steps over a leading UTF-8 byte order mark, as the checking parser does.
    explicit JsonCursor(std::string_view text);

    // The kind of the next value.
    JsonKind Peek();
    bool ReadBool();
    // The number's text as written.
    std::string_view ReadNumber();
    void ReadString(std::string& out);
    void SkipValue();
    // Skips the next value and names its kind for an error message: "a text", "a fraction", ...
    std::string_view SkipAndName();

    // Consumes '{'; then NextKey gives each key until it consumes the '}' and returns false. The key
    // stays valid until the next call.
    void EnterObject() { Advance(1); }
    bool NextKey(std::string_view& key);
    // Consumes '['; then NextElement says whether an element follows, consuming the ']' when not.
    void EnterArray() { Advance(1); }
    bool NextElement();
    // After a refused element: skips the rest of the list and its ']'.
    void SkipRestOfArray();

private:
    void SkipSpace();
    void Advance(std::size_t count) { at_ = count < text_.size() - at_ ? at_ + count : text_.size(); }
    char Current() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    // The string at the cursor: a view into the text when it holds no escapes, else decoded into scratch_.
    std::string_view StringView();

    std::string_view text_;
    std::size_t at_ = 0;
    std::string scratch_;
};

}  // namespace kiln::json_detail
