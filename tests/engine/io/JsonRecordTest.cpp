/*
 * Drives ReadJson, WriteJson and the document functions through a sample record, Save, with fields
 * of many kinds. KILN_RECORD lists a struct's fields, and that list decides which keys are written
 * and in what order. Many read tests start from Filled(), whose values differ from the defaults,
 * feed in a short text and compare the whole record, so an unwanted change to any field shows.
 * Results have two layers: a status for the document as a whole, and a list of field errors for
 * single values left out of a document that was otherwise applied.
 */
#include "engine/io/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace jsontest {

// The gap between the values shows that an enum travels as its number: Restless is written as 3,
// not as its position 1.
enum class Mood { Calm = 0, Restless = 3 };

// A record nested in Save. Save's defaulted comparison works member by member, so it needs the
// operator== declared here.
struct Skins {
    std::string desk = "desk_basic";
    bool operator==(const Skins&) const = default;
};
KILN_RECORD(Skins, desk);

// Stays an aggregate so that tests can write Item{"a", 0, {}}. A field added anywhere but at the
// end would shift those initialisers.
struct Item {
    std::string id;
    int price = 0;
    std::vector<std::string> tags;
    bool operator==(const Item&) const = default;
};
KILN_RECORD(Item, id, price, tags);

// The defaults are part of the tests: the first write test pins them as text. Some are
// deliberately not zero, such as level 1 and volume 0.5, so a read that merely zeroed a field
// would be seen.
struct Save {
    bool agreed = false;
    std::int32_t level = 1;
    std::int64_t ticks = 0;
    float volume = 0.5f;
    double precise = 0;
    std::string name;
    std::optional<std::string> deviceId;
    Skins skins;
    std::vector<Item> items;
    std::vector<float> samples;
    std::vector<std::uint8_t> bytes;
    std::map<std::string, int> counts;
    Mood mood = Mood::Calm;
    bool operator==(const Save&) const = default;
};
// Must name the fields in the order the write tests expect, because those compare complete
// strings. A field missing here would be neither written nor read.
KILN_RECORD(Save, agreed, level, ticks, volume, precise, name, deviceId, skins, items, samples, bytes, counts,
            mood);

// Every field away from its default, so a test can see which ones a read changed.
Save Filled() {
    Save save;
    save.agreed = true;
    save.level = 7;
    // Far beyond the 32-bit range, so a reader or writer that narrowed ticks on the way would be
    // caught.
    save.ticks = 39'800'000'000'000'000;
    // Has no exact binary form. Widened to double it is about 0.100000001490116, yet the written
    // text must be 0.1.
    save.volume = 0.1f;
    save.precise = 2.5;
    // The quotes and the newline need escapes in JSON, so this name also tests escaping in both
    // directions.
    save.name = "Mara \"the\" ghost\n";
    save.deviceId = "device-1";
    save.skins.desk = "desk_gold";
    // The second item has no tags, so a filled and an empty inner list are both written.
    save.items = {{"lamp", 120, {"light", "cheap"}}, {"emf", 300, {}}};
    save.samples = {1.5f, -0.25f, 1e-7f};
    save.bytes = {0, 127, 255};
    save.counts = {{"a", 1}, {"b", 2}};
    save.mood = Mood::Restless;
    return save;
}

}  // namespace jsontest

namespace kiln {
namespace {

using jsontest::Filled;
using jsontest::Item;
using jsontest::Save;

// Pins the text of untouched defaults. The optional deviceId holds no value here and is still
// written, as "" and not as null; precise keeps its ".0" although it is zero.
TEST(JsonRecordWrite, NewRecordIsCompactWithKeysInDeclarationOrder) {
    EXPECT_EQ(WriteJson(Save{}),
              R"({"agreed":false,"level":1,"ticks":0,"volume":0.5,"precise":0.0,"name":"","deviceId":"",)"
              R"("skins":{"desk":"desk_basic"},"items":[],"samples":[],"bytes":[],"counts":{},"mood":0})");
}

TEST(JsonRecordWrite, FilledRecordWritesEveryKindOfField) {
    EXPECT_EQ(
        WriteJson(Filled()),
        R"({"agreed":true,"level":7,"ticks":39800000000000000,"volume":0.1,"precise":2.5,)"
        R"("name":"Mara \"the\" ghost\n","deviceId":"device-1","skins":{"desk":"desk_gold"},)"
        R"("items":[{"id":"lamp","price":120,"tags":["light","cheap"]},{"id":"emf","price":300,"tags":[]}],)"
        R"("samples":[1.5,-0.25,1e-07],"bytes":[0,127,255],"counts":{"a":1,"b":2},"mood":3})");
}

// Shortest form means the fewest digits that still read back as the same float. JSON has no way to
// write NaN or infinity, so those become 0.0, which keeps the document readable.
TEST(JsonRecordWrite, FloatsTakeTheirShortestFormAndNonFiniteOnesBecomeZero) {
    struct Case {
        float value;
        const char* text;
    };
    // 16777217 is 2^24 + 1, which a float can't hold; the literal itself already rounds to
    // 16777216, and that is what gets written. 15.0 shows that whole values keep their decimal
    // point.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {15.0f, "15.0"},
        {-0.3f, "-0.3"},
        {16777217.0f, "16777216.0"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
        {std::numeric_limits<float>::infinity(), "0.0"},
        {-std::numeric_limits<float>::infinity(), "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteJson(c.value), c.text);
    }
    EXPECT_EQ(WriteJson(std::numeric_limits<double>::quiet_NaN()), "0.0");
}

// Takes random 32-bit patterns as floats, which reaches tiny, huge and negative values alike. It
// compares bits and not values because 0.0 == -0.0 would hide a lost sign.
TEST(JsonRecordWrite, EveryFloatReadsBackToTheSameBits) {
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(7);
    int checked = 0;
    while (checked < 20000) {
        std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) {
            // About one pattern in 256 has all exponent bits set and is NaN or infinite. Those are
            // written as 0.0 and can't come back, so they are skipped without counting towards the
            // 20000.
            continue;
        }
        ++checked;
        // Starts at a value that will hardly match, so a read that reports success without storing
        // anything is noticed.
        float back = -1;
        ASSERT_TRUE(ReadJson(WriteJson(value), back).ok());
        std::uint32_t backBits;
        std::memcpy(&backBits, &back, sizeof back);
        ASSERT_EQ(backBits, bits) << WriteJson(value);
    }
}

// Checks both directions: an empty object leaves a filled record alone, and a single key changes
// only its own field in a fresh one. This is what lets a text hold just the values it wants to
// override.
TEST(JsonRecordRead, AbsentKeysKeepTheTargetsValues) {
    Save save = Filled();
    JsonReadResult result = ReadJson("{}", save);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(save, Filled());

    Save fresh;
    EXPECT_TRUE(ReadJson(R"({"level":9})", fresh).ok());
    Save expected;
    expected.level = 9;
    EXPECT_EQ(fresh, expected);
}

// Covers an unknown key at the root, with a nested value to step over, and one inside a nested
// record. Neither counts as an error. Since the record has nowhere to keep them, they are gone
// after the next write.
TEST(JsonRecordRead, UnknownKeysAreIgnoredAndDroppedAtTheNextWrite) {
    Save save;
    JsonReadResult result =
        ReadJson(R"({"legacyKey":{"deep":[1,2]},"level":4,"skins":{"colour":"red"}})", save);
    EXPECT_TRUE(result.ok()) << result.Describe();
    EXPECT_EQ(save.level, 4);
    EXPECT_EQ(WriteJson(save).find("legacyKey"), std::string::npos);
    EXPECT_EQ(WriteJson(save.skins), R"({"desk":"desk_basic"})");
}

// Each text sets one field to a value of the wrong kind; the read must leave that field as it was and
// name it in its error.
TEST(JsonRecordRead, ValueOfTheWrongKindIsLeftOutAndReported) {
    struct Case {
        const char* text;
        const char* errorPath;
    };
    // Several rows have the right kind but don't fit the type: 3000000000 is over the 32-bit limit
    // of 2147483647, 18446744073709551615 is 2^64 - 1 and too large for a signed 64-bit field,
    // 1e39 is over the float limit of about 3.4e38, and a byte takes 0 to 255. Null is refused for
    // level and name, which are not optional. Paths use dots for keys and brackets for list
    // places.
    const Case cases[] = {
        {R"({"agreed":1})", "agreed"},
        {R"({"level":"five"})", "level"},
        {R"({"level":1.5})", "level"},
        {R"({"level":3000000000})", "level"},
        {R"({"level":null})", "level"},
        {R"({"ticks":true})", "ticks"},
        {R"({"ticks":18446744073709551615})", "ticks"},
        {R"({"volume":"loud"})", "volume"},
        {R"({"volume":1e39})", "volume"},
        {R"({"precise":[]})", "precise"},
        {R"({"name":5})", "name"},
        {R"({"name":null})", "name"},
        {R"({"deviceId":false})", "deviceId"},
        {R"({"skins":"desk_gold"})", "skins"},
        {R"({"skins":{"desk":1}})", "skins.desk"},
        {R"({"items":{}})", "items"},
        {R"({"samples":[1,"x"]})", "samples[1]"},
        {R"({"bytes":[256]})", "bytes[0]"},
        {R"({"bytes":[-1]})", "bytes[0]"},
        {R"({"counts":{"a":"x"}})", "counts.a"},
        {R"({"mood":"calm"})", "mood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Save save = Filled();
        JsonReadResult result = ReadJson(c.text, save);
        // The document counts as applied although one value was left out; ok() is true only when
        // nothing was.
        EXPECT_TRUE(result.applied());
        EXPECT_FALSE(result.ok());
        ASSERT_EQ(result.fieldErrors.size(), 1u) << result.Describe();
        EXPECT_EQ(result.fieldErrors[0].path, c.errorPath);
        // Compares the whole record, so lists and maps may not be half changed either: for [1,"x"]
        // the good 1 must not end up in samples.
        EXPECT_EQ(save, Filled());
    }
}

// Pins the full wording of Describe(), with the errors joined by semicolons. The wrong values
// before and after name must not stop it from being stored.
TEST(JsonRecordRead, OtherValuesStillApplyBesideAWrongOne) {
    Save save;
    JsonReadResult result = ReadJson(R"({"level":"five","name":"Mara","skins":{"desk":2}})", save);
    EXPECT_EQ(result.Describe(),
              "values left out: level: expected a whole number, found a text; skins.desk: expected a text, "
              "found a whole number");
    EXPECT_EQ(save.level, 1);
    EXPECT_EQ(save.name, "Mara");
    EXPECT_EQ(save.skins.desk, "desk_basic");
}

// A wrong value inside an element costs only that field, which keeps the default of a new Item:
// "free" leaves price at 0. In the second element the good tag "x" is lost along with the 2,
// because a list of plain values is taken whole or not at all.
TEST(JsonRecordRead, FieldErrorInsideAListElementKeepsTheElement) {
    Save save;
    JsonReadResult result =
        ReadJson(R"({"items":[{"id":"a","price":"free"},{"id":"b","price":3,"tags":["x",2]}]})", save);
    ASSERT_EQ(result.fieldErrors.size(), 2u);
    EXPECT_EQ(result.fieldErrors[0].ToString(), "items[0].price: expected a whole number, found a text");
    EXPECT_EQ(result.fieldErrors[1].path, "items[1].tags[1]");
    ASSERT_EQ(save.items.size(), 2u);
    // The extra parentheses keep the macro from splitting the braced initialiser at its commas.
    EXPECT_EQ(save.items[0], (Item{"a", 0, {}}));
    EXPECT_EQ(save.items[1], (Item{"b", 3, {}}));
}

// A list of records drops each element that is no record, null included, naming its place, and keeps
// every other; a list of plain values still stays as it was when one element is of the wrong kind.
TEST(JsonRecordRead, AListOfRecordsSkipsElementsThatAreNoRecordAndKeepsTheRest) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;
        std::vector<std::string> errorPaths;
    };
    // Error places count positions in the text, not in the result. In the first row null is
    // items[1], while "b" moves up to place 1 of the list that was read.
    const Case cases[] = {
        {R"({"items":[{"id":"a"},null,{"id":"b"}]})", {"a", "b"}, {"items[1]"}},
        {R"({"items":[5,{"id":"a"},"x",[{"id":"c"}],true]})",
         {"a"},
         {"items[0]", "items[2]", "items[3]", "items[4]"}},
        {R"({"items":[null]})", {}, {"items[0]"}},
        {R"({"items":[{"id":"a","price":"free"},null]})", {"a"}, {"items[0].price", "items[1]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Begins with the items lamp and emf. Neither is in the expected ids, so the list read
        // replaces the old one, even when [null] leaves nothing to put in it.
        Save save = Filled();
        JsonReadResult result = ReadJson(c.text, save);
        EXPECT_TRUE(result.applied());
        std::vector<std::string> ids;
        for (const Item& item : save.items) {
            ids.push_back(item.id);
        }
        EXPECT_EQ(ids, c.ids);
        std::vector<std::string> paths;
        for (const JsonFieldError& error : result.fieldErrors) {
            paths.push_back(error.path);
        }
        EXPECT_EQ(paths, c.errorPaths) << result.Describe();
    }
    Save save;
    EXPECT_EQ(ReadJson(R"({"items":[null]})", save).Describe(),
              "values left out: items[0]: expected an object, found null");
    save = Filled();
    EXPECT_FALSE(ReadJson(R"({"samples":[1,null]})", save).ok());
    EXPECT_EQ(save.samples, Filled().samples);
}

// An optional text tells null from "": null removes the value, while "" stores a text that is
// present but empty.
TEST(JsonRecordRead, NullClearsAnOptionalText) {
    Save save = Filled();
    EXPECT_TRUE(ReadJson(R"({"deviceId":null})", save).ok());
    EXPECT_FALSE(save.deviceId.has_value());
    EXPECT_TRUE(ReadJson(R"({"deviceId":""})", save).ok());
    EXPECT_EQ(save.deviceId, "");
}

TEST(JsonRecordRead, RefusedDocumentLeavesTheTargetUntouched) {
    struct Case {
        const char* text;
        JsonReadStatus status;
    };
    // In the third row level is valid and comes before the surplus brace, so the record can't be
    // filled until the whole text has been parsed. The last three rows are correct JSON whose root
    // is not an object, which gives WrongKind and not ParseError.
    const Case cases[] = {
        {"", JsonReadStatus::ParseError},
        {R"({"level":)", JsonReadStatus::ParseError},
        {R"({"level":2}})", JsonReadStatus::ParseError},
        {"[1,2]", JsonReadStatus::WrongKind},
        {"\"text\"", JsonReadStatus::WrongKind},
        {"null", JsonReadStatus::WrongKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Save save = Filled();
        JsonReadResult result = ReadJson(c.text, save);
        EXPECT_EQ(result.status, c.status);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(save, Filled());
    }
}

// The three bytes EF BB BF are the UTF-8 byte order mark that some editors put at the start of a
// text.
TEST(JsonRecordRead, ByteOrderMarkAndWhitespaceAreAccepted) {
    Save save;
    EXPECT_TRUE(ReadJson("\xEF\xBB\xBF {\n  \"level\" : 3\n}\n", save).ok());
    EXPECT_EQ(save.level, 3);
}

// Compares both the record and its second text, so a value that reads back equal but is written
// differently would fail too.
TEST(JsonRecordRead, LoadSaveLoadKeepsEveryValue) {
    const std::string first = WriteJson(Filled());
    Save loaded;
    ASSERT_TRUE(ReadJson(first, loaded).ok());
    EXPECT_EQ(loaded, Filled());
    EXPECT_EQ(WriteJson(loaded), first);

    // A text field without text comes back as "", not as no value.
    Save fresh;
    Save reloaded;
    ASSERT_TRUE(ReadJson(WriteJson(fresh), reloaded).ok());
    EXPECT_EQ(reloaded.deviceId, "");
}

// A list can be the root as well as a record. Elements start as new Items, so keys they lack take
// the defaults: the second gets an empty id and price 2.
TEST(JsonRecordRead, ListOfRecordsAtTheRoot) {
    std::vector<Item> items;
    ASSERT_TRUE(ReadJson(R"([{"id":"a"},{"price":2,"tags":["t"]}])", items).ok());
    EXPECT_EQ(items, (std::vector<Item>{{"a", 0, {}}, {"", 2, {"t"}}}));
    EXPECT_EQ(WriteJson(items), R"([{"id":"a","price":0,"tags":[]},{"id":"","price":2,"tags":["t"]}])");
}

TEST(JsonRecordRead, TextEscapesSurviveBothWays) {
    Save save;
    // The NUL is added as a single char because a string literal converted to std::string would
    // end at it. The spaces after \x01 and \xA9 end those hex escapes, which would otherwise
    // swallow any hex digits that follow.
    save.name = std::string("quote \" slash \\ / tab \t nul ") + '\0' + " \x01 caf\xC3\xA9 \xF0\x9F\x98\x80";
    save.counts = {{"k\"ey\n", 1}};
    std::string text = WriteJson(save);
    EXPECT_NE(text.find(R"("quote \" slash \\ / tab \t nul \u0000 \u0001 caf)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("k\"ey\n":1)"), std::string::npos) << text;
    Save back;
    ASSERT_TRUE(ReadJson(text, back).ok());
    EXPECT_EQ(back.name, save.name);
    EXPECT_EQ(back.counts, save.counts);

    // Escapes other writers use: \/, \u with a surrogate pair, escaped keys.
    ASSERT_TRUE(ReadJson(R"({"na\u006de":"a\/b \u00e9 \ud83d\ude00 \u20ac"})", back).ok());
    EXPECT_EQ(back.name, "a/b \xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82\xAC");
}

TEST(JsonRecordRead, UnknownValuesOfEveryShapeAreSkipped) {
    Save save;
    // The strings hold brackets and an escaped quote, so skipping a value by counting brackets
    // without regard to strings would stop in the wrong place. The root's closing brace is added
    // in the ReadJson call below.
    const char* text = R"({ "a" : { "x" : [ 1, { "y" : "}]\"[{" }, [], {} ], "z" : null } ,)"
                       R"( "b":[[["\\"]]], "c":"{", "d":-1.5e+3, "e":true, "f":false, "g":null,)"
                       R"( "level" : 6 , "h":{})";
    JsonReadResult result = ReadJson(std::string(text) + "}", save);
    EXPECT_TRUE(result.ok()) << result.Describe();
    // level stands after most of the unknown values, so it is read only if the reader resumed at
    // the right place.
    EXPECT_EQ(save.level, 6);
    Save expected;
    expected.level = 6;
    EXPECT_EQ(save, expected);
}

TEST(JsonRecordRead, NumbersAtTheEdgesOfTheirTypes) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Pairs limits with the first value beyond them, such as 2147483647 and 2147483648. 1e2 equals
    // 100 but is refused for a whole-number field because of its exponent. Reals are not treated
    // alike at both ends: too large is an error, as with 1e309, while too small, as with 1E-50 for
    // a float, is accepted.
    const Case cases[] = {
        {R"({"level":-2147483648})", true},
        {R"({"level":2147483647})", true},
        {R"({"level":2147483648})", false},
        {R"({"level":-0})", true},
        {R"({"level":1e2})", false},
        {R"({"ticks":9223372036854775807})", true},
        {R"({"ticks":-9223372036854775808})", true},
        {R"({"ticks":9223372036854775808})", false},
        {R"({"bytes":[-0,255]})", true},
        {R"({"volume":1E-50})", true},
        {R"({"volume":-3.4028235e38})", true},
        {R"({"volume":3.5e38})", false},
        {R"({"precise":1e308})", true},
        {R"({"precise":1e309})", false},
        {R"({"precise":2e-400})", true},
        {R"({"volume":0.00000000000000000000000000000000000000000000000000001})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Save save;
        EXPECT_EQ(ReadJson(c.text, save).ok(), c.ok);
    }
    Save save;
    ASSERT_TRUE(ReadJson(R"({"volume":1E-50,"ticks":-9223372036854775808,"precise":2e-400})", save).ok());
    // The default is 0.5, so a zero here shows that the underflowed value was really stored.
    EXPECT_EQ(save.volume, 0.0f);
    EXPECT_EQ(save.ticks, INT64_MIN);
    EXPECT_EQ(save.precise, 0.0);
}

// The second items list is empty and must replace the first; appending would leave "a" in place.
TEST(JsonRecordRead, LaterDuplicateKeyWins) {
    Save save;
    ASSERT_TRUE(ReadJson(R"({"level":2,"items":[{"id":"a"}],"level":3,"items":[]})", save).ok());
    EXPECT_EQ(save.level, 3);
    EXPECT_TRUE(save.items.empty());
}

// A document can be parsed once and its parts handed to FromJson, with unknown keys ignored as in
// ReadJson. The other way round, dumping the tree from ToJson must give the same text as
// WriteJson, so the two ways of writing can't drift apart.
TEST(JsonRecordDocument, PartOfAParsedDocumentReadsIntoRecords) {
    auto catalogue = ParseJsonDocument(R"({"shop":[1,2],"skin":[{"id":"desk_gold","price":50,"extra":1}]})");
    ASSERT_TRUE(catalogue.has_value());
    std::vector<Item> skins;
    ASSERT_TRUE(FromJson((*catalogue)["skin"], skins).ok());
    EXPECT_EQ(skins, (std::vector<Item>{{"desk_gold", 50, {}}}));

    OrderedJson tree = ToJson(Filled());
    EXPECT_EQ(tree.begin().key(), "agreed");
    EXPECT_EQ(tree["skins"]["desk"], "desk_gold");
    EXPECT_EQ(DumpJson(tree), WriteJson(Filled()));
}

// Nested(2) gives [[1]]; the inner text adds no level unless it has brackets of its own.
std::string Nested(int depth, std::string_view inner = "1") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

// 64 is the last depth allowed, and the error names that limit. The second half builds 65 objects
// under a key Save doesn't have, so the limit also holds for values that would only be skipped.
TEST(JsonDepthLimit, SixtyFourLevelsAreReadAndSixtyFiveRefused) {
    std::string error;
    EXPECT_TRUE(ParseJsonDocument(Nested(64), &error).has_value()) << error;
    EXPECT_FALSE(ParseJsonDocument(Nested(65), &error).has_value());
    EXPECT_NE(error.find("64"), std::string::npos) << error;

    std::string objects;
    for (int i = 0; i < 65; ++i) {
        objects += "{\"a\":";
    }
    objects += "1" + std::string(65, '}');
    Save save = Filled();
    JsonReadResult result = ReadJson(objects, save);
    EXPECT_EQ(result.status, JsonReadStatus::TooDeep);
    EXPECT_EQ(save, Filled());
}

// A parser that calls itself once per level could run out of stack at a million levels, so the
// depth has to be refused first.
TEST(JsonDepthLimit, RefusesHugeNestingWithoutParsingIt) {
    OrderedJson out;
    std::string error;
    EXPECT_EQ(ParseJsonDocument(Nested(1'000'000), out, error), JsonReadStatus::TooDeep);
    EXPECT_TRUE(out.is_null());
}

// The 64 real levels sit exactly at the limit, so a single bracket counted from inside the string
// would fail the test. The escaped quote in the middle must not end the string, or the 100 braces
// after it would count. The last text opens one bracket before its string and 64 after it, 65 in
// all.
TEST(JsonDepthLimit, BracketsInsideStringsDoNotCount) {
    std::string inString = "\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"";
    EXPECT_TRUE(JsonDepthWithin(Nested(64, inString)));
    auto document = ParseJsonDocument(Nested(64, inString));
    ASSERT_TRUE(document.has_value());
    // An escaped backslash ends right before the closing quote; the brackets after it are real.
    EXPECT_FALSE(JsonDepthWithin(R"(["\\")" + Nested(64)));
}

// The keys are out of alphabetical order on purpose: a sorting document type would write a, m, z.
TEST(JsonDocument, ParsesFreeFormTextKeepingKeyOrder) {
    auto document = ParseJsonDocument(R"({"z":1,"a":{"phaseofMoon":"Full"},"m":[true,null]})");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(DumpJson(*document), R"({"z":1,"a":{"phaseofMoon":"Full"},"m":[true,null]})");
    EXPECT_EQ((*document)["a"]["phaseofMoon"], "Full");

    std::string error;
    EXPECT_FALSE(ParseJsonDocument("{\"a\":}", &error).has_value());
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
}

// The byte FF never occurs in valid UTF-8. Writing doesn't fail on it but puts U+FFFD, the bytes
// EF BF BD, in its place, so the original byte can't be recovered by reading.
TEST(JsonDocument, InvalidUtf8IsReplacedWhenWritten) {
    Save save;
    save.name = "bad \xFF byte";
    std::string text = WriteJson(save);
    Save back;
    ASSERT_TRUE(ReadJson(text, back).ok());
    EXPECT_EQ(back.name, "bad \xEF\xBF\xBD byte");
}

}  // namespace
}  // namespace kiln
