/*
 * Runs SetupMessages against chosen clock times and checks which requests it adds to a GameData,
 * when they expire and what they pay. Time is divided into four-hour slots, and timeNextMessageAt
 * carries the progress from one call to the next, so repeated calls on the same data add only what
 * has become due. The standing "Serial" request sits at index 0, which is why generated ones are
 * counted from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "state/RequestGenerator.h"

namespace wispdeck {
namespace {

constexpr std::int64_t kSlot = RequestGenerator::kSlot;
constexpr std::int64_t kDay = RequestGenerator::kDay;

// The clock is passed as a function that returns a fixed instant, so a test can move time forward
// simply by building another context.
RequestGenerator::Context At(std::int64_t now, bool valid = true, bool tutorial = false, int reseed = 321) {
    RequestGenerator::Context context;
    context.now = [now] { return now; };
    context.validTime = valid;
    context.inTutorial = tutorial;
    context.reseed = reseed;
    return context;
}

// The sum over a request's items, from which the payment test works out the expected reward.
int DifficultyOf(const Message& m) {
    int sum = 0;
    for (const QuestItem& item : m.questItems) {
        sum += item.difficulty;
    }
    return sum;
}

TEST(RequestGenerator, ANewGameGetsOneRequestForEachSlotOfTheLastWeek) {
    struct Case {
        std::int64_t now;
        std::int64_t first;
        std::size_t generated;
        std::int64_t next;
    };
    // A week of six slots a day makes 42. At 00:30 the slot that began at 00:00 counts too, which
    // makes 43 and moves the next time to 04:00.
    const Case cases[] = {
        // 2026-12-20 00:30 UTC: from 2026-12-13 00:00 to the slot at 04:00.
        {40'067'154'000'000'000, 40'061'088'000'000'000, 43, 40'067'280'000'000'000},
        // 00:00 exactly: seven days ago is a slot start, and the slot starting now is not over.
        {40'067'136'000'000'000, 40'061'088'000'000'000, 42, 40'067'136'000'000'000},
    };
    for (const Case& c : cases) {
        RequestGenerator generator;
        kiln::Random random;
        GameData data;
        generator.SetupMessages(data, random, At(c.now));
        // One more than generated, for the standing request, whose timeExpire of -1 sets it apart
        // from the dated ones.
        ASSERT_EQ(data.messages.size(), c.generated + 1) << c.now;
        EXPECT_EQ(data.messages[0].name, "Serial");
        EXPECT_EQ(data.messages[0].timeExpire, -1);
        for (std::size_t i = 1; i < data.messages.size(); ++i) {
            // A request expires one day after the start of its slot, not one day after the call
            // that made it.
            EXPECT_EQ(data.messages[i].timeExpire, c.first + static_cast<std::int64_t>(i - 1) * kSlot + kDay);
        }
        EXPECT_EQ(data.timeNextMessageAt, c.next);
    }
}

TEST(RequestGenerator, ASecondCallInTheSameSlotAddsNothing) {
    RequestGenerator generator;
    kiln::Random random;
    GameData data;
    const std::int64_t now = 40'067'154'000'000'000;
    generator.SetupMessages(data, random, At(now));
    const std::size_t count = data.messages.size();
    // Half a slot later it is 02:30, still before the 04:00 stored as the next time.
    generator.SetupMessages(data, random, At(now + kSlot / 2));
    EXPECT_EQ(data.messages.size(), count);
    EXPECT_EQ(std::count_if(data.messages.begin(), data.messages.end(),
                            [](const Message& m) { return m.name == "Serial"; }),
              1);
    // 04:30 is past 04:00, so exactly one request joins. The older ones stay in the list although
    // many have expired by now.
    generator.SetupMessages(data, random, At(now + kSlot));
    EXPECT_EQ(data.messages.size(), count + 1);
}

TEST(RequestGenerator, ALongAbsenceCatchesUpOnlyTheLastWeek) {
    RequestGenerator generator;
    kiln::Random random;
    GameData data;
    const std::int64_t now = 40'067'154'000'000'000;
    // Thirty days would be 180 slots, but the result below is the 43 of the last week plus the
    // standing request.
    data.timeNextMessageAt = now - 30 * kDay;
    generator.SetupMessages(data, random, At(now));
    EXPECT_EQ(data.messages.size(), 44u);
    EXPECT_EQ(data.messages[1].timeExpire, 40'061'088'000'000'000 + kDay);
}

TEST(RequestGenerator, WithoutNetworkTimeOnlyTheStandingRequestIsAdded) {
    RequestGenerator generator;
    kiln::Random random;
    GameData data;
    generator.SetupMessages(data, random, At(40'067'154'000'000'000, false));
    ASSERT_EQ(data.messages.size(), 1u);
    EXPECT_EQ(data.messages[0].name, "Serial");
}

TEST(RequestGenerator, TheTutorialGetsItsOwnRequestOnceAndNoReseed) {
    RequestGenerator generator;
    kiln::Random random;
    random.InitState(99);
    // A twin with the same seed that is never passed to the generator. If both give the same next
    // number at the end, the tutorial calls neither drew from `random` nor reseeded it.
    kiln::Random untouched;
    untouched.InitState(99);
    GameData data;
    generator.SetupMessages(data, random, At(40'067'154'000'000'000, false, true));
    generator.SetupMessages(data, random, At(40'067'154'000'000'000, false, true));
    ASSERT_EQ(data.messages.size(), 2u);
    EXPECT_EQ(data.messages[0].name, "Serial");
    const Message& bullet = data.messages[1];
    EXPECT_EQ(bullet.name, "Bullet");
    EXPECT_EQ(bullet.rewardMoney, 500);
    // The text parts surround the items, so there is one more part than there are items.
    EXPECT_EQ(bullet.messageParts.size(), bullet.questItems.size() + 1);
    EXPECT_EQ(bullet.questItems[1].subjects, std::vector<std::string>{"motion"});
    EXPECT_EQ(random.NextRaw(), untouched.NextRaw());
}

TEST(RequestGenerator, AFixedReseedRepeatsTheWholeSequence) {
    auto run = [] {
        RequestGenerator generator;
        kiln::Random random;
        GameData data;
        generator.SetupMessages(data, random, At(40'067'154'000'000'000, true, false, 777));
        for (Message& m : data.messages) {
            // Messages get different ids even when made alike, so the ids are blanked before the
            // two runs are compared.
            m.id.clear();
        }
        return data.messages;
    };
    EXPECT_EQ(run(), run());
}

TEST(RequestGenerator, EachRequestKeepsItsOwnItemsAndIsPaidByThem) {
    RequestGenerator generator;
    kiln::Random random;
    GameData data;
    generator.SetupMessages(data, random, At(40'067'154'000'000'000));
    std::set<std::string> ids;
    for (std::size_t i = 1; i < data.messages.size(); ++i) {
        const Message& m = data.messages[i];
        ids.insert(m.id);
        ASSERT_EQ(m.questItems.size() + 1, m.messageParts.size());
        if (m.questItems.size() == 2) {
            // A request must not ask for the same item twice.
            EXPECT_NE(m.questItems[0], m.questItems[1]);
        }
        // Twenty per point of difficulty, give or take 30 percent: a total difficulty of 5 has a
        // base of 100, so money and experience must each lie between 70 and 130.
        const float base = 20.0f * static_cast<float>(DifficultyOf(m));
        EXPECT_GE(m.rewardMoney, static_cast<int>(0.7f * base));
        EXPECT_LE(m.rewardMoney, static_cast<int>(1.3f * base));
        EXPECT_GE(m.rewardExperience, static_cast<int>(0.7f * base));
        EXPECT_LE(m.rewardExperience, static_cast<int>(1.3f * base));
        EXPECT_TRUE(m.deskAllow && m.archiveAllow);
        EXPECT_NE(std::find(generator.possibleNames.begin(), generator.possibleNames.end(), m.name),
                  generator.possibleNames.end());
    }
    // The set drops duplicates, so equal sizes prove that no two generated requests share an id.
    // The standing request is left out of both counts.
    EXPECT_EQ(ids.size(), data.messages.size() - 1);
    // The templates were not changed by what was made from them.
    for (const Message& t : generator.possibleMessages) {
        EXPECT_TRUE(t.questItems.empty());
        EXPECT_EQ(t.name, "");
    }
}

TEST(RequestGenerator, PickUniqueAvoidsTheRecentPicks) {
    kiln::Random random;
    std::deque<int> recent;
    std::vector<int> picks;
    for (int i = 0; i < 500; ++i) {
        // Five choices with three remembered leave at least two free, so a pick that avoids the
        // history exists.
        picks.push_back(RequestGenerator::PickUnique(recent, 5, 3, random));
        ASSERT_LE(recent.size(), 3u);
    }
    for (std::size_t i = 3; i < picks.size(); ++i) {
        EXPECT_NE(picks[i], picks[i - 1]);
        EXPECT_NE(picks[i], picks[i - 2]);
        EXPECT_NE(picks[i], picks[i - 3]);
    }
    // A full history is forgotten rather than searched for ever.
    std::deque<int> full{0, 1};
    const int pick = RequestGenerator::PickUnique(full, 2, 5, random);
    // Both possible values are in the history, so it is cleared and afterwards holds just the new
    // pick.
    EXPECT_EQ(full, std::deque<int>{pick});
    // With nothing recent the first draw is taken.
    kiln::Random a;
    kiln::Random b;
    std::deque<int> empty;
    // `a` and `b` start in the same state, so equal results show that the first draw was not
    // thrown away.
    EXPECT_EQ(RequestGenerator::PickUnique(empty, 29, 5, a), b.Range(0, 29));
}

}  // namespace
}  // namespace wispdeck
