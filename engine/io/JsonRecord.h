#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/JsonCursor.h"
#include "engine/io/JsonDocument.h"
#include "engine/io/JsonNumbers.h"
#include "engine/io/JsonReadContext.h"
#include "engine/io/JsonReadResult.h"
#include "engine/io/JsonWriter.h"

// Declares a plain record for JSON, at namespace scope in the record's own namespace, after the struct:
//
//     struct Skins { std::string desk = "desk_basic"; };
//     KILN_RECORD(Skins, desk);
//
// The keys are the field names, in the order listed here, which should be the declaration order.
// Field types: bool, any integer type but the character types, enums (as their number), float,
// double, std::string, std::optional<std::string>, other records, and std::vector or
// std::map<std::string, T> of these.
#define KILN_RECORD(Type, ...)                                                       \
    template <class KilnVisitor>                                                     \
    [[maybe_unused]] void KilnVisitFields(Type& record, KilnVisitor&& visit) {       \
        KILN_RECORD_FOR_EACH(KILN_RECORD_FIELD, __VA_ARGS__)                         \
    }                                                                                \
    template <class KilnVisitor>                                                     \
    [[maybe_unused]] void KilnVisitFields(const Type& record, KilnVisitor&& visit) { \
        KILN_RECORD_FOR_EACH(KILN_RECORD_FIELD, __VA_ARGS__)                         \
    }                                                                                \
    static_assert(true, "KILN_RECORD wants a semicolon")

#define KILN_RECORD_FIELD(field) visit(std::string_view(#field), record.field);

// Applies a macro to each argument, up to 243 of them.
#define KILN_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(KILN_RECORD_EXPAND(KILN_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define KILN_RECORD_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(KILN_RECORD_FOR_EACH_AGAIN KILN_RECORD_PARENS(macro, __VA_ARGS__))
#define KILN_RECORD_FOR_EACH_AGAIN() KILN_RECORD_FOR_EACH_STEP
#define KILN_RECORD_PARENS ()
#define KILN_RECORD_EXPAND(...) KILN_RECORD_EXPAND4(KILN_RECORD_EXPAND4(KILN_RECORD_EXPAND4(__VA_ARGS__)))
#define KILN_RECORD_EXPAND4(...) KILN_RECORD_EXPAND3(KILN_RECORD_EXPAND3(KILN_RECORD_EXPAND3(__VA_ARGS__)))
#define KILN_RECORD_EXPAND3(...) KILN_RECORD_EXPAND2(KILN_RECORD_EXPAND2(KILN_RECORD_EXPAND2(__VA_ARGS__)))
#define KILN_RECORD_EXPAND2(...) KILN_RECORD_EXPAND1(KILN_RECORD_EXPAND1(KILN_RECORD_EXPAND1(__VA_ARGS__)))
#define KILN_RECORD_EXPAND1(...) KILN_RECORD_EXPAND0(KILN_RECORD_EXPAND0(KILN_RECORD_EXPAND0(__VA_ARGS__)))
#define KILN_RECORD_EXPAND0(...) __VA_ARGS__

namespace kiln {

namespace json_detail {

struct AnyFieldVisitor {
    template <class Field>
    void operator()(std::string_view /*name*/, Field& /*field*/) const {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kIsInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
    !std::is_same_v<T, char32_t>;

template <class>
inline constexpr bool kUnsupported = false;

}  // namespace json_detail

// A type declared with KILN_RECORD.
template <class T>
concept JsonRecord = requires(T& record, json_detail::AnyFieldVisitor visitor) {
    KilnVisitFields(record, visitor);
};

namespace json_detail {

template <class T>
void WriteValue(JsonWriter& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
        out.Signed(value);
    } else if constexpr (kIsInteger<T>) {
        out.Unsigned(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        out.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        // A text field without text is written as "".
        out.String(value ? std::string_view(*value) : std::string_view());
    } else if constexpr (IsVector<T>::value) {
        out.Char('[');
        for (const auto& element : value) {
            WriteValue<typename T::value_type>(out, element);
            out.Char(',');
        }
        out.Close(']');
    } else if constexpr (IsStringMap<T>::value) {
        out.Char('{');
        for (const auto& [key, element] : value) {
            out.Key(key);
            WriteValue(out, element);
            out.Char(',');
        }
        out.Close('}');
    } else if constexpr (JsonRecord<T>) {
        out.Char('{');
        KilnVisitFields(value, [&out](std::string_view name, const auto& field) {
            out.Key(name);
            WriteValue(out, field);
            out.Char(',');
        });
        out.Close('}');
    } else {
        static_assert(kUnsupported<T>, "this type cannot be written as JSON");
    }
}

template <class T>
bool ReadInteger(JsonCursor& in, T& into, ReadContext& context) {
    std::string_view number = in.ReadNumber();
    NumberRead read;
    T value{};
    if constexpr (std::is_signed_v<T>) {
        std::int64_t wide = 0;
        read = ReadSigned(number, wide);
        if (read == NumberRead::Ok && !std::in_range<T>(wide)) {
            read = NumberRead::OutOfRange;
        }
        value = static_cast<T>(wide);
    } else {
        std::uint64_t wide = 0;
        read = ReadUnsigned(number, wide);
        if (read == NumberRead::Ok && !std::in_range<T>(wide)) {
            read = NumberRead::OutOfRange;
        }
        value = static_cast<T>(wide);
    }
    if (read == NumberRead::NotWhole) {
        context.Expected("a whole number", "a fraction");
        return false;
    }
    if (read == NumberRead::OutOfRange) {
        context.OutOfRange(number);
        return false;
    }
    into = value;
    return true;
}

// Reads the value at the cursor into `into`. A value of the wrong kind is skipped, recorded, leaves
// `into` untouched and returns false. Errors inside a record's fields are recorded but do not fail the
// record.
template <class T>
bool ReadValue(JsonCursor& in, T& into, ReadContext& context) {
    JsonKind kind = in.Peek();
    auto refuse = [&in, &context](std::string_view expected) {
        context.Expected(expected, in.SkipAndName());
        return false;
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (kind != JsonKind::Bool) {
            return refuse("true or false");
        }
        into = in.ReadBool();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadValue(in, number, context)) {
            return false;
        }
        into = static_cast<T>(number);
        return true;
    } else if constexpr (kIsInteger<T>) {
        if (kind != JsonKind::Number) {
            return refuse("a whole number");
        }
        return ReadInteger(in, into, context);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        if (kind != JsonKind::Number) {
            return refuse("a number");
        }
        std::string_view number = in.ReadNumber();
        T value{};
        NumberRead read;
        if constexpr (std::is_same_v<T, float>) {
            read = ReadFloat(number, value);
        } else {
            read = ReadDouble(number, value);
        }
        if (read != NumberRead::Ok) {
            context.OutOfRange(number);
            return false;
        }
        into = value;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind != JsonKind::String) {
            return refuse("a text");
        }
        in.ReadString(into);
        return true;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (kind == JsonKind::Null) {
            in.SkipValue();
            into.reset();
            return true;
        }
        if (kind != JsonKind::String) {
            return refuse("a text");
        }
        std::string text;
        in.ReadString(text);
        into = std::move(text);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (kind != JsonKind::Array) {
            return refuse("a list");
        }
        // Built aside, so one plain value of the wrong kind leaves the whole list as it was. A list of
        // records instead drops each element that is no record, null included, and keeps the others: one
        // stray element must not cost the reader every record beside it.
        T elements;
        in.EnterArray();
        for (std::size_t index = 0; in.NextElement(); ++index) {
            typename T::value_type element{};
            context.EnterIndex(index);
            if constexpr (JsonRecord<typename T::value_type>) {
                if (in.Peek() != JsonKind::Object) {
                    context.Expected("an object", in.SkipAndName());
                    context.Leave();
                    continue;
                }
            }
            bool read = ReadValue(in, element, context);
            context.Leave();
            if (!read) {
                in.SkipRestOfArray();
                return false;
            }
            elements.push_back(std::move(element));
        }
        into = std::move(elements);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (kind != JsonKind::Object) {
            return refuse("an object");
        }
        T elements;
        in.EnterObject();
        std::string_view keyView;
        while (in.NextKey(keyView)) {
            std::string key(keyView);
            typename T::mapped_type element{};
            context.Enter(key);
            bool read = ReadValue(in, element, context);
            context.Leave();
            if (!read) {
                while (in.NextKey(keyView)) {
                    in.SkipValue();
                }
                return false;
            }
            elements.insert_or_assign(std::move(key), std::move(element));
        }
        into = std::move(elements);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (kind != JsonKind::Object) {
            return refuse("an object");
        }
        in.EnterObject();
        std::string_view key;
        while (in.NextKey(key)) {
            bool matched = false;
            // The key's view may not outlive the field's read, so the path holds the field's own name.
            KilnVisitFields(into, [&](std::string_view name, auto& field) {
                if (matched || name != key) {
                    return;
                }
                matched = true;
                context.Enter(name);
                ReadValue(in, field, context);
                context.Leave();
            });
            if (!matched) {
                in.SkipValue();
            }
        }
        return true;
    } else {
        static_assert(kUnsupported<T>, "this type cannot be read from JSON");
    }
}

}  // namespace json_detail

// Compact JSON of a record (or of any supported value).
template <class T>
std::string WriteJson(const T& value) {
    json_detail::JsonWriter out;
    json_detail::WriteValue(out, value);
    return out.Take();
}

// Parses `text` and reads it into `into`: absent keys keep the target's values, unknown keys are
// ignored, values of the wrong kind are left out and listed (in a list of records, each element that is
// no record is left out alone). A refused document (parse error, too
// deep, a root of the wrong kind) leaves `into` untouched.
template <class T>
JsonReadResult ReadJson(std::string_view text, T& into) {
    JsonReadResult result;
    result.status = CheckJsonDocument(text, result.error);
    if (!result.applied()) {
        return result;
    }
    json_detail::JsonCursor in(text);
    json_detail::ReadContext context;
    bool read = json_detail::ReadValue(in, into, context);
    result.fieldErrors = context.TakeErrors();
    if (!read) {
        result.status = JsonReadStatus::WrongKind;
        result.error = "the document does not fit: " + result.fieldErrors.back().ToString();
    }
    return result;
}

// A record as a document, to inspect or merge into a larger one.
template <class T>
OrderedJson ToJson(const T& value) {
    return OrderedJson::parse(WriteJson(value), nullptr, false);
}

// Reads a parsed document (or a part of one) into a record, by the rules of ReadJson.
template <class T>
JsonReadResult FromJson(const OrderedJson& json, T& into) {
    return ReadJson(DumpJson(json), into);
}

}  // namespace kiln
