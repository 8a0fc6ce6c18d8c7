/*
 * Pins down the sum that exposes hand edits in a save, the scramble used by saves without that
 * sum, and the verdict the reader draws from them. TokenValue computes the sum from the text with
 * the stored value cut out, WriteSave stores it, and ReadSave sorts a text into Plain, Legacy,
 * Tampered or Unreadable. The first tests feed literal texts straight to SaveIntegrity; the later
 * ones go through SaveCodec.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/SaveCodec.h"
#include "state/SaveIntegrity.h"

namespace wispdeck {
namespace {

// Cutting the key with its value and comma, then dropping the punctuation, leaves four characters.
// A letter adds its index minus one, whichever letter it is; a digit adds its index plus its own
// value.
TEST(SaveIntegrity, TheKeyAndItsValueAreCutSoA1B2SumsToTheSeedPlusSeven) {
    // Cleaned text "a1b2": (0 - 1) + (1 + 1) + (2 - 1) + (3 + 2).
    EXPECT_EQ(SaveIntegrity::TokenValue("{\"a\":1,\"prevAlignmentScore\":7,\"b\":2}"),
              SaveIntegrity::kSeed + 7);
    // The value does not count itself: any value in its place gives the same sum.
    EXPECT_EQ(SaveIntegrity::TokenValue("{\"a\":1,\"prevAlignmentScore\":-123456789,\"b\":2}"),
              SaveIntegrity::kSeed + 7);
}

TEST(SaveIntegrity, ATextWithoutTheMarkerAndItsCommaHasNoValue) {
    // The piece to cut must run unbroken from the key to a comma: the first text has no key, the
    // second no comma after the value, and the third a space before the colon.
    EXPECT_FALSE(SaveIntegrity::TokenValue("{\"a\":1}"));
    EXPECT_FALSE(SaveIntegrity::TokenValue("{\"a\":1,\"prevAlignmentScore\":7}"));
    EXPECT_FALSE(SaveIntegrity::TokenValue("{\"a\":1,\"prevAlignmentScore\" :7,\"b\":2}"));
}

TEST(SaveIntegrity, EveryCopyOfTheCutPieceIsCut) {
    const std::string twice = "{\"prevAlignmentScore\":5,\"x\":\"q\",\"prevAlignmentScore\":5,\"y\":1}";
    // Cleaned text "xqy1": (0 - 1) + (1 - 1) + (2 - 1) + (3 + 1).
    EXPECT_EQ(SaveIntegrity::TokenValue(twice), SaveIntegrity::kSeed + 4);
}

TEST(SaveIntegrity, TheScrambleUndoesItselfAndLeavesOtherCharactersAlone) {
    const std::string text = "{\"money\":1000,\"skins\":{\"desk\":\"desk_basic\"}} \t\\~@#";
    const std::string scrambled = SaveIntegrity::Rot39(text);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(SaveIntegrity::Rot39(scrambled), text);
    EXPECT_EQ(SaveIntegrity::Rot39("\t\\~@#\xC3\xA9"), "\t\\~@#\xC3\xA9");
    EXPECT_EQ(SaveIntegrity::Rot39(""), "");
    // The shift of 39 is half of the 78 entries, so two passes make a full turn: index 0 goes to
    // 39, and 39 goes to 78 % 78 = 0.
    for (std::size_t i = 0; i < SaveIntegrity::kScrambleTable.size(); ++i) {
        const char c = SaveIntegrity::kScrambleTable[i];
        EXPECT_EQ(SaveIntegrity::Rot39(std::string(1, c)),
                  std::string(1, SaveIntegrity::kScrambleTable[(i + 39) % 78]));
    }
}

// A save on disk edited by hand, and what the reader makes of it.
TEST(SaveIntegrity, TamperingWithNumbersIsCaughtWhileHarmlessEditsPass) {
    GameData data;
    data.money = 1450;
    data.skins.desk = "desk_basic";
    const std::string saved = SaveCodec::WriteSave(data);
    const std::string marker = "\"money\":1450,";
    const std::size_t money = saved.find(marker) + std::string("\"money\":").size();
    const std::size_t desk = saved.find("desk_basic");
    struct Case {
        const char* what;
        std::string text;
        SaveCodec::SaveForm form;
    };
    // Each edit starts from a fresh copy of the saved text, so the offsets found above stay right
    // for every case.
    auto edit = [&](std::size_t at, std::size_t length, const std::string& with) {
        std::string text = saved;
        text.replace(at, length, with);
        return text;
    };
    // The sum sees digit values and positions, not letters. 1460 adds one and 14500 shifts all
    // that follows, but 1540 keeps 4 + 5 as 5 + 4, and a letter counts the same whichever it is.
    // The 21 is the length of the quoted key with its colon.
    const Case cases[] = {
        {"as written", saved, SaveCodec::SaveForm::Plain},
        {"a digit raised", edit(money, 4, "1460"), SaveCodec::SaveForm::Tampered},
        {"a digit lowered", edit(money, 4, "1440"), SaveCodec::SaveForm::Tampered},
        {"a digit added", edit(money, 4, "14500"), SaveCodec::SaveForm::Tampered},
        {"two digits swapped", edit(money, 4, "1540"), SaveCodec::SaveForm::Plain},
        {"a letter replaced", edit(desk, 10, "desk_bosic"), SaveCodec::SaveForm::Plain},
        {"a letter's case changed", edit(desk, 10, "Desk_basic"), SaveCodec::SaveForm::Plain},
        {"the integrity value changed", edit(saved.find("\"prevAlignmentScore\":") + 21, 1, "9"),
         SaveCodec::SaveForm::Tampered},
    };
    for (const Case& c : cases) {
        SaveCodec::SaveReading reading = SaveCodec::ReadSave(c.text);
        EXPECT_EQ(reading.form, c.form) << c.what;
        if (c.form == SaveCodec::SaveForm::Tampered) {
            EXPECT_EQ(reading.data, GameData()) << c.what << ": a rejected save gives a new game";
        }
    }
}

TEST(SaveIntegrity, AMarkerWithoutItsCommaFailsTheTest) {
    SaveCodec::SaveReading reading = SaveCodec::ReadSave("{\"money\":5,\"prevAlignmentScore\":0}");
    EXPECT_EQ(reading.form, SaveCodec::SaveForm::Tampered);
    // The 5 in the text is dropped: 1000 is the money of a new game.
    EXPECT_EQ(reading.data.money, 1000);
}

TEST(SaveIntegrity, ASaveWithoutTheKeyIsUnscrambledAndReadWithoutATest) {
    const std::string legacy = SaveIntegrity::Rot39("{\"money\":4321,\"skins\":{\"desk\":\"desk_red\"}}");
    EXPECT_EQ(legacy.find("money"), std::string::npos);
    SaveCodec::SaveReading reading = SaveCodec::ReadSave(legacy);
    ASSERT_EQ(reading.form, SaveCodec::SaveForm::Legacy) << reading.problem;
    EXPECT_EQ(reading.data.money, 4321);
    EXPECT_EQ(reading.data.skins.desk, "desk_red");
    // Written again, it is plain and carries its integrity value.
    std::string plain = SaveCodec::WriteSave(reading.data);
    EXPECT_EQ(SaveCodec::ReadSave(plain).form, SaveCodec::SaveForm::Plain);
}

TEST(SaveIntegrity, TextThatIsNoRecordIsUnreadable) {
    for (const char* text :
         {"", "not json", "[1,2,3]", "{\"prevAlignmentScore\":", "\"prevAlignmentScore\""}) {
        EXPECT_EQ(SaveCodec::ReadSave(text).form, SaveCodec::SaveForm::Unreadable) << text;
    }
    // Parentheses matter here: braces would build a two-character string instead of a hundred open
    // brackets.
    std::string deep(100, '[');
    EXPECT_EQ(SaveCodec::ReadSave(deep).form, SaveCodec::SaveForm::Unreadable);
}

}  // namespace
}  // namespace wispdeck
