/*
 * Checks how an Evidence record is scored when it is built, how its entries are sorted and which
 * quest items it fulfils. Visual builds photos and videos and Recording builds sounds, both
 * without media data, so results rest on type, frame size and entries alone. The scoring tests
 * need no engine; those on QuestTest use one for the log that SatisfiesQuest is given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "evidence/Evidence.h"
#include "state/QuestItem.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

using Focal = EvidenceCapture::FocalEvidence;
using Audible = EvidenceCapture::AudibleEvidence;

// The three empty arguments are the places for photo, video and sound data. The constructor scores
// the entries, so callers can read the scores at once.
Evidence Visual(std::string type, int width, int height, std::vector<Focal> focal) {
    return Evidence(width, height, {}, {}, {}, std::move(type), std::move(focal), {});
}

// A sound has no picture, so both frame sizes are -1 and the focal list stays empty.
Evidence Recording(std::vector<Audible> words) {
    return Evidence(-1, -1, {}, {}, {}, "sound", {}, std::move(words));
}

TEST(EvidenceScore, TheWorkedExampleOfAHandprintOffCentreInATallPhoto) {
    Evidence photo = Visual("photo", 228, 512, {{"handprint", 64, 64, 40, 0}});
    // The 40 pixels count as 30, and 30 x 30 gives 900. Position leaves the entry's own score
    // alone and only scales the record's total.
    EXPECT_FLOAT_EQ(photo.focalEvidences[0].score, 900);
    // c = 0.5 + 0.5 x (1 - (|64/228 - 0.5| + |64/512 - 0.5|)) = 0.70285
    EXPECT_NEAR(photo.score, 632.57f, 0.005f);
    EXPECT_FLOAT_EQ(photo.GetScore(), photo.score);
}

TEST(EvidenceScore, EachKindWeighsItsPixelsUpToThirty) {
    struct Case {
        const char* kind;
        float weight;
    };
    // The last four rows weigh nothing, each for its own reason: clipboard and compass add no
    // points, "Handprint" differs in case, and a bare "ghost" names no scored part.
    const Case cases[] = {{"handprint", 30}, {"ghostorb", 20},  {"ghosttrail", 20}, {"ghostbody", 20},
                          {"ghostfoot", 20}, {"ghosthand", 20}, {"ghosthead", 20},  {"thrown", 10},
                          {"candle", 5},     {"dowsing", 5},    {"emf", 5},         {"motion", 5},
                          {"clipboard", 0},  {"compass", 0},    {"Handprint", 0},   {"ghost", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // One entry in the middle of the frame: the centring factor is exactly 1.
        EXPECT_FLOAT_EQ(Visual("photo", 128, 128, {{c.kind, 64, 64, 7, 0}}).score, 7 * c.weight);
        // 45 pixels are cut to 30, so a handprint stops at 900, while the 7 pixels above stay
        // below the cap and give 210.
        EXPECT_FLOAT_EQ(Visual("video", 128, 128, {{c.kind, 64, 64, 45, 0}}).score, 30 * c.weight);
    }
}

// Offsets are added with their signs before the absolute value is taken: entries at 0 and 128 in a
// 128 frame give -0.5 and +0.5, so the factor stays 1 and 2 x 150 = 300 is kept. With a frame size
// of 1, each axis is off by 127 - 0.5 = 126.5, and 0.5 + 0.5 x (1 - 253) = -125.5.
TEST(EvidenceScore, TheCentringFactorFallsWithTheSummedOffsetAndIsNotClamped) {
    // Offsets that cancel out keep the full score.
    EXPECT_FLOAT_EQ(Visual("photo", 128, 128, {{"emf", 0, 0, 30, 0}, {"emf", 128, 128, 30, 0}}).score, 300);
    // Corner: |127/128 - 0.5| twice gives c = 0.5078125.
    EXPECT_FLOAT_EQ(Visual("video", 128, 128, {{"handprint", 127, 127, 30, 0}}).score, 900 * 0.5078125f);
    // A frame size below 1 counts as 1, so detection positions push c far below 0.
    EXPECT_FLOAT_EQ(Visual("photo", -1, 0, {{"handprint", 127, 127, 30, 0}}).score, 900 * -125.5f);
}

// A scoring word gives 10 x (1 - its second field): 0.2 gives 8 and 0 gives 10, which add up to
// 18. The second recording adds 5 and 2.5. The last field plays no part.
TEST(EvidenceScore, ARecordingScoresTheSumOfItsWordsAndOnlyFiveWordsScore) {
    Evidence sound = Recording({{"behind", 0.2f, 0, 10},
                                {"away", 0, 0, 20},
                                {"murder", 1.5f, 0, 30},
                                {"Behind", 0, 0, 40},
                                {"hello", 0, 0, 50}});
    EXPECT_FLOAT_EQ(sound.audibleEvidences[0].score, 8);
    EXPECT_FLOAT_EQ(sound.audibleEvidences[1].score, 10);
    EXPECT_FLOAT_EQ(sound.audibleEvidences[2].score, 0);  // beyond 1 counts as 1
    EXPECT_FLOAT_EQ(sound.audibleEvidences[3].score, 0);  // exact case
    EXPECT_FLOAT_EQ(sound.score, 18);
    EXPECT_FLOAT_EQ(Recording({{"goaway", 0.5f, 0, 1}, {"river", 0.75f, 0, 2}}).score, 7.5f);
}

TEST(EvidenceScore, NothingFoundScoresNothing) {
    EXPECT_EQ(Visual("photo", 228, 512, {}).score, 0);
    EXPECT_EQ(Recording({}).score, 0);
}

TEST(EvidenceScore, ScoringAgainRewritesEveryEntryWithTheSameValue) {
    Evidence video = Visual("video", 56, 128, {{"ghostorb", 10, 90, 12, 0}, {"thrown", 40, 3, 300, 0}});
    const float first = video.score;
    // The planted 999 and -1 must not leak into the total: GetScore works out 12 x 20 = 240 and 30
    // x 10 = 300 afresh.
    video.focalEvidences[0].score = 999;
    video.focalEvidences[1].score = -1;
    EXPECT_FLOAT_EQ(video.GetScore(), first);
    EXPECT_FLOAT_EQ(video.focalEvidences[0].score, 240);
    EXPECT_FLOAT_EQ(video.focalEvidences[1].score, 300);
}

// None of these names earns points, so sorting by recomputed scores would make them all equal and
// leave "e" first. "late" staying ahead of "first" shows that ties keep insertion order, not
// alphabetical order.
TEST(EvidenceScore, SortingIsAscendingAndKeepsEqualScoresInTheirOrder) {
    Evidence evidence;
    evidence.focalEvidences = {{"e", 0, 0, 0, 5}, {"b1", 0, 0, 0, 3}, {"b2", 0, 0, 0, 3}, {"a", 0, 0, 0, 1}};
    evidence.audibleEvidences = {{"late", 0, 2, 0}, {"first", 0, 2, 0}, {"low", 0, -4, 0}};
    evidence.SortEvidences();
    std::vector<std::string> focal;
    for (const auto& entry : evidence.focalEvidences) {
        focal.push_back(entry.type);
    }
    std::vector<std::string> audible;
    for (const auto& entry : evidence.audibleEvidences) {
        audible.push_back(entry.word);
    }
    EXPECT_EQ(focal, (std::vector<std::string>{"a", "b1", "b2", "e"}));
    EXPECT_EQ(audible, (std::vector<std::string>{"low", "late", "first"}));
    // The stored scores are sorted, not new ones.
    EXPECT_FLOAT_EQ(evidence.focalEvidences[3].score, 5);
}

class QuestTest : public kiln::testing::KilnTest {};

// The verdicts follow from a count held against the number of subjects. A named kind adds one for
// each matching entry, "any" one for each entry or word, and "ghost" one at most. So "handprint"
// and "any" against an orb and a trail give 0 + 2, enough for two subjects.
TEST_F(QuestTest, WhichRecordsFulfilWhichRequestedItems) {
    const Evidence orbAndTrail =
        Visual("photo", 228, 512, {{"ghostorb", 1, 1, 1, 0}, {"ghosttrail", 1, 1, 1, 0}});
    const Evidence headAndBody =
        Visual("video", 56, 128, {{"ghosthead", 1, 1, 1, 0}, {"ghostbody", 1, 1, 1, 0}});
    const Evidence twoReadings = Visual("photo", 228, 512, {{"emf", 1, 1, 1, 0}, {"emf", 1, 1, 1, 0}});
    const Evidence clipboard = Visual("photo", 228, 512, {{"clipboard", 1, 1, 1, 0}});
    const Evidence bare = Visual("photo", 228, 512, {});
    const Evidence word = Recording({{"hello", 0.5f, 0, 1}});
    const Evidence silence = Recording({});
    struct Case {
        const char* what;
        const Evidence& evidence;
        QuestItem item;
        bool satisfied;
    };
    const Case cases[] = {
        {"'any' adds every entry", orbAndTrail, {"photo", {"handprint", "any"}, 0, 1, ""}, true},
        {"a kind that is not there", orbAndTrail, {"photo", {"handprint"}, 0, 1, ""}, false},
        {"an orb is no ghost part", orbAndTrail, {"photo", {"ghost"}, 0, 1, ""}, false},
        {"'ghost' counts two parts once", headAndBody, {"video", {"ghost"}, 0, 1, ""}, true},
        {"each 'ghost' counts once more", headAndBody, {"video", {"ghost", "ghost"}, 0, 1, ""}, true},
        {"a part asked by name", headAndBody, {"any", {"ghost", "ghostbody"}, 0, 1, ""}, true},
        {"one kind shown twice fills two subjects",
         twoReadings,
         {"photo", {"emf", "ghostorb"}, 0, 1, ""},
         true},
        {"a clipboard scores nothing but counts", clipboard, {"photo", {"clipboard"}, 0, 1, ""}, true},
        {"no subjects, right type", bare, {"photo", {}, 0, 1, ""}, true},
        {"no subjects, any type", bare, {"any", {}, 0, 1, ""}, true},
        {"nothing for 'any' to count", bare, {"photo", {"any"}, 0, 1, ""}, false},
        {"a word for 'any'", word, {"sound", {"any"}, 0, 1, ""}, true},
        {"a word for each 'any'", word, {"any", {"any", "any"}, 0, 1, ""}, true},
        {"a sound cannot show a kind", word, {"sound", {"any", "handprint"}, 0, 1, ""}, false},
        {"a word is not a kind", word, {"sound", {"hello"}, 0, 1, ""}, false},
        {"silence for 'any'", silence, {"sound", {"any"}, 0, 1, ""}, false},
        {"silence, no subjects", silence, {"sound", {}, 0, 1, ""}, true},
        {"the minimum score plays no part", bare, {"photo", {}, 100000, 5, ""}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.evidence.SatisfiesQuest(c.item, engine().log()), c.satisfied) << c.what;
    }
    // Each row's item type fits its record, so the false rows fail on their subjects and not on
    // the media type.
    EXPECT_FALSE(Logged("NOT CORRECT TYPE"));
}

// The first item has no subjects and the second asks for "any", which the one word would fill, so
// only the type can make them fail.
TEST_F(QuestTest, AnItemOfAnotherMediaTypeFailsWithALogLine) {
    ExpectLog(kiln::LogKind::Log, "NOT CORRECT TYPE");
    const Evidence photo = Visual("photo", 228, 512, {{"handprint", 1, 1, 1, 0}});
    EXPECT_FALSE(photo.SatisfiesQuest(QuestItem("video", {}, 0, 1, ""), engine().log()));
    EXPECT_FALSE(Recording({{"behind", 0, 0, 1}})
                     .SatisfiesQuest(QuestItem("photo", {"any"}, 0, 1, ""), engine().log()));
}

// A null list must neither stop the read nor leave an item that cannot be fulfilled.
TEST_F(QuestTest, AMissingSubjectListCountsAsEmpty) {
    QuestItem item;
    const kiln::JsonReadResult read = kiln::ReadJson(R"({"type":"photo","subjects":null})", item);
    EXPECT_TRUE(read.applied());
    EXPECT_EQ(item.type, "photo");
    EXPECT_TRUE(item.subjects.empty());
    EXPECT_TRUE(Visual("photo", 228, 512, {}).SatisfiesQuest(item, engine().log()));
}

}  // namespace
}  // namespace wispdeck
