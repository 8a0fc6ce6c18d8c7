/*
 * Sends games and settings through SaveCodec and back in memory, and checks the text in between
 * for key order, number form, escaping and defaults. ReadSave compares a save's content with the
 * integrity value stored in it, so text written by hand has to pass through WithIntegrity first.
 * Text made by WriteSave can be read as it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Guid.h"
#include "state/GameData.h"
#include "state/SaveCodec.h"
#include "state/SaveIntegrity.h"
#include "state/SettingData.h"

namespace wispdeck {
namespace {

// Fills many fields with values unlike those of a new game, so that one lost in writing or reading
// shows up when the records are compared.
GameData FullGame() {
    GameData data;
    data.agreedToPolicies = true;
    Evidence photo(56, 128, {1, 2, 3}, {}, {}, "photo",
                   {{"ghostorb", 64, 12, 90, 1.5f}, {"emf", 3, 4, 5, 0.25f}}, {});
    photo.messageUploadingTo = "abc";
    data.deskEvidence.push_back(photo);
    // 0.3f has no exact binary form, so the text must carry enough digits to give back the same
    // float.
    data.archiveEvidence.push_back(
        Evidence(-1, -1, {}, {}, {0.5f, -0.25f}, "sound", {}, {{"hello", 0.3f, 2, 1000}}));
    data.experience = 1234;
    data.money = -5;
    data.timeNextMessageAt = 39'800'000'000'000'000;
    data.messages.push_back(Message("Serial", {QuestItem("any", {"any"}, 0, 1, "any evidence")}, {"a", "b"},
                                    -1, -1, -1, true, false, "", 100, 10, false));
    data.purchasedShopItems = {"emf", "uv"};
    data.skins.desk = "desk_red";
    data.deviceId = "device";
    data.bonusType = "ghost";
    // The smallest 64-bit value has no positive counterpart, so a writer that negates it to print
    // the digits would overflow.
    data.prevReviewRequest = std::numeric_limits<std::int64_t>::min();
    return data;
}

// Puts the integrity value of `text` in place of its "prevAlignmentScore":0.
std::string WithIntegrity(std::string text) {
    const std::string zero = "\"prevAlignmentScore\":0,";
    // The optional is dereferenced unchecked, so `text` must be one that TokenValue can give a
    // value for.
    const std::int64_t value = *SaveIntegrity::TokenValue(text);
    // The pattern ends in a comma, so the key must hold exactly 0 and not come last. Without a
    // match, find returns npos and replace throws std::out_of_range.
    text.replace(text.find(zero), zero.size(), "\"prevAlignmentScore\":" + std::to_string(value) + ",");
    return text;
}

TEST(SaveRecords, ANewGameReadsBackEqualWithItsDeviceIdAsEmptyText) {
    GameData fresh;
    std::string text = SaveCodec::WriteSave(fresh);
    SaveCodec::SaveReading reading = SaveCodec::ReadSave(text);
    ASSERT_EQ(reading.form, SaveCodec::SaveForm::Plain);
    // An unset id is written as "" and comes back as a present but empty string. It is reset below
    // so that the whole records can be compared.
    EXPECT_EQ(reading.data.deviceId, std::optional<std::string>(""));
    reading.data.deviceId.reset();
    EXPECT_EQ(reading.data, fresh);
    EXPECT_EQ(reading.data.bonusType, "");
}

TEST(SaveRecords, AFullGameReadsBackEqualInEveryField) {
    GameData full = FullGame();
    std::string text = SaveCodec::WriteSave(full);
    SaveCodec::SaveReading reading = SaveCodec::ReadSave(text);
    ASSERT_EQ(reading.form, SaveCodec::SaveForm::Plain) << reading.problem;
    EXPECT_EQ(reading.data, full);
    // The tick count must stand as plain digits, not in an exponent form such as 3.98e16.
    EXPECT_NE(text.find("\"timeNextMessageAt\":39800000000000000,"), std::string::npos);
}

TEST(SaveRecords, TheTextIsCompactWithKeysInDeclarationOrder) {
    GameData fresh;
    std::string text = SaveCodec::WriteSave(fresh);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(
        text.rfind("{\"agreedToPolicies\":false,\"deskEvidence\":[],\"archiveEvidence\":[],\"deskSlots\":3,",
                   0),
        0u);
    EXPECT_NE(text.find(",\"skins\":{\"desk\":\"desk_basic\"},"), std::string::npos);
    EXPECT_NE(text.find(",\"deviceId\":\"\",\"bonusType\":\"\","), std::string::npos);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(text.back(), '}');

    std::string settings = SaveCodec::WriteSettings(SettingData());
    // Whole floats keep a decimal part, as in 10.0 and 1.0, while an integer such as 15 has none.
    EXPECT_EQ(settings,
              "{\"sounds\":true,\"music\":true,\"shadows\":false,\"occlusion\":false,\"orientation\":0,"
              "\"immersiveAR\":true,\"highMeshing\":true,\"meshUpdatePerSecond\":15,\"waypointDistance\":1.5,"
              "\"masterWaypointDistance\":10.0,\"waypointUpdateFrequency\":1.0,\"deskPlacementVerify\":false,"
              "\"deskPlacementAdjust\":false,\"uiAnimation\":true,\"screenResolution\":1.0}");
    SaveCodec::SettingsReading read = SaveCodec::ReadSettings(settings);
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.data.waypointDistance, 1.5f);
    EXPECT_EQ(read.data, SettingData());
}

TEST(SaveRecords, AbsentKeysKeepNewValuesAndUnknownKeysAreDroppedAtTheNextWrite) {
    // An older build's save: no bonusType and no messages, and a key this build does not know.
    std::string old = WithIntegrity(
        "{\"agreedToPolicies\":true,\"retired\":[1,2],\"money\":77,\"prevAlignmentScore\":0,\"deviceId\":"
        "\"\"}");
    SaveCodec::SaveReading reading = SaveCodec::ReadSave(old);
    ASSERT_EQ(reading.form, SaveCodec::SaveForm::Plain);
    EXPECT_EQ(reading.problem, "");
    EXPECT_EQ(reading.data.money, 77);
    EXPECT_EQ(reading.data.bonusType, "");
    EXPECT_TRUE(reading.data.messages.empty());
    // The text has no archiveSlots, so the 10 of a new GameData remains.
    EXPECT_EQ(reading.data.archiveSlots, 10);
    EXPECT_EQ(SaveCodec::WriteSave(reading.data).find("retired"), std::string::npos);
}

TEST(SaveRecords, NonFiniteFloatsAreWrittenAsZeroSoTheSaveStaysReadable) {
    GameData data;
    Evidence evidence(1, 1, {}, {},
                      {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()},
                      "sound", {}, {});
    evidence.score = -std::numeric_limits<float>::infinity();
    data.deskEvidence.push_back(evidence);
    // JSON has no form for NaN or infinity, so writing one as it is would make the whole save
    // unreadable.
    SaveCodec::SaveReading reading = SaveCodec::ReadSave(SaveCodec::WriteSave(data));
    ASSERT_EQ(reading.form, SaveCodec::SaveForm::Plain);
    EXPECT_EQ(reading.data.deskEvidence[0].sound, (std::vector<float>{0, 0}));
    EXPECT_EQ(reading.data.deskEvidence[0].score, 0.0f);
}

TEST(SaveRecords, TextBeyondAsciiIsEscapedSoTheSaveIsPureAscii) {
    GameData data;
    data.skins.desk = "d\xC3\xA9sk \xF0\x9F\x91\xBB \x01";  // é, a ghost emoji and a control character
    data.bonusType = "bad \xFF byte";
    std::string text = SaveCodec::WriteSave(data);
    for (char c : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass the test without
        // the cast.
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << text;
    }
    // The emoji U+1F47B lies above U+FFFF and needs a surrogate pair: less 0x10000 it is 0xF47B,
    // whose upper bits 0x3D give d83d and lower ten bits 0x7B give dc7b.
    EXPECT_NE(text.find("d\\u00e9sk \\ud83d\\udc7b \\u0001"), std::string::npos) << text;
    SaveCodec::SaveReading reading = SaveCodec::ReadSave(text);
    ASSERT_EQ(reading.form, SaveCodec::SaveForm::Plain);
    EXPECT_EQ(reading.data.skins.desk, data.skins.desk);
    // 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, the bytes EF BF BD, so this text does
    // not come back as it went in.
    EXPECT_EQ(reading.data.bonusType, "bad \xEF\xBF\xBD byte");
}

TEST(SaveRecords, TwoMessagesMadeAlikeHaveTheirOwnIds) {
    Message a("x", {}, {}, -1, -1, -1, true, true, "", 1, 1, false);
    Message b("x", {}, {}, -1, -1, -1, true, true, "", 1, 1, false);
    EXPECT_TRUE(kiln::IsGuidText(a.id));
    EXPECT_NE(a.id, b.id);
    EXPECT_TRUE(kiln::IsGuidText(Evidence(1, 1, {}, {}, {}, "photo", {}, {}).id));
}

}  // namespace
}  // namespace wispdeck
