/*
 * Checks, parses and prints JSON through the nlohmann library. Checking and parsing both begin
 * with a flat scan of the nesting depth, so text that is too deep is turned away before the
 * library sees it. The check then sends the parser's events to a handler that stores no values,
 * while parsing builds the tree. Exceptions from the library's parser are caught and become a
 * status and a reason.
 */
#include "engine/io/JsonDocument.h"

#include <exception>

namespace kiln {

// Uses a counter instead of recursion, so its own stack use does not grow with the input. With a
// limit of 1, "[1]" passes and "[[" fails at the second bracket, while "[" inside a string is not
// counted.
bool JsonDepthWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string and
                // expose its brackets to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit) {
                    return false;
                }
                break;
            case ']':
            case '}':
                // Unbalanced closers are the parser's to report.
                if (depth > 0) {
                    --depth;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

namespace {

std::string TooDeepMessage() {
    return "the document is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

// The library's messages begin with a tag like "[json.exception.parse_error.101] "; the rest says
// where and why.
std::string WithoutTag(std::string_view what) {
    // A message without the tag is returned whole.
    if (auto tagEnd = what.find("] "); what.starts_with("[json.exception") && tagEnd != what.npos) {
        what.remove_prefix(tagEnd + 2);
    }
    return std::string(what);
}

// Takes every event and keeps nothing: the library's parser then only checks the grammar.
class GrammarCheck final : public nlohmann::json_sax<OrderedJson> {
public:
    // Returning true tells the parser to go on; each event below does the same until parse_error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = WithoutTag(e.what());
        // Stops the parser, which makes sax_parse return false; the reason is kept in error for
        // the caller.
        return false;
    }

    std::string error;
};

}  // namespace

JsonReadStatus CheckJsonDocument(std::string_view text, std::string& error) {
    if (!JsonDepthWithin(text)) {
        error = TooDeepMessage();
        return JsonReadStatus::TooDeep;
    }
    GrammarCheck check;
    try {
        // sax_parse is strict by default: anything but whitespace after the document is an error,
        // so "1 2" is refused.
        if (OrderedJson::sax_parse(text.begin(), text.end(), &check)) {
            return JsonReadStatus::Ok;
        }
        error = check.error.empty() ? "cannot parse the document" : check.error;
    } catch (const std::exception& e) {
        error = std::string("cannot parse the document: ") + e.what();
    }
    return JsonReadStatus::ParseError;
}

JsonReadStatus ParseJsonDocument(std::string_view text, OrderedJson& out, std::string& error) {
    if (!JsonDepthWithin(text)) {
        error = TooDeepMessage();
        return JsonReadStatus::TooDeep;
    }
    try {
        // A parse failure throws before the assignment, so out keeps its former value.
        out = OrderedJson::parse(text.begin(), text.end());
        return JsonReadStatus::Ok;
    } catch (const OrderedJson::exception& e) {
        error = WithoutTag(e.what());
    } catch (const std::exception& e) {
        error = std::string("cannot parse the document: ") + e.what();
    }
    return JsonReadStatus::ParseError;
}

std::optional<OrderedJson> ParseJsonDocument(std::string_view text, std::string* error) {
    OrderedJson document;
    std::string reason;
    // Passing the string itself, not a pointer, selects the overload that returns a status.
    if (ParseJsonDocument(text, document, reason) != JsonReadStatus::Ok) {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    }
    return document;
}

std::string DumpJson(const OrderedJson& json) {
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace kiln
