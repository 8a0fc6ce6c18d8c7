#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "state/GameData.h"
#include "state/Message.h"
#include "state/QuestItem.h"

namespace kiln {
class Random;
}

namespace wispdeck {

// Buyer requests: one random request for every four-hour slot of the game clock since the last
// generation, from fixed templates, items and names, beside the standing request "Serial" and, in the
// tutorial, the request "Bullet". The tables are built once; the pick histories live for the run.
class RequestGenerator {
public:
    static constexpr int RECENT_NAME_HISTORY = 5;
    static constexpr int RECENT_MESSAGE_HISTORY = 3;
    static constexpr int RECENT_ITEM_HISTORY = 5;
    static constexpr std::int64_t kSlot = 144'000'000'000;  // four hours of ticks
    static constexpr std::int64_t kDay = 864'000'000'000;
    static constexpr std::int64_t kWeek = 6'048'000'000'000;

    // What one generation reads from the rest of the game.
    struct Context {
        std::function<std::int64_t()> now;  // the game clock, read again before each slot
        bool inTutorial = false;
        bool validTime = false;   // outside the tutorial, random requests need a network time
        std::int32_t reseed = 0;  // the millisecond part of the device's time
    };

    std::vector<std::string> possibleNames;
    std::vector<Message> possibleMessages;
    std::vector<QuestItem> possibleQuestItems;
    std::deque<int> recentNames;
    std::deque<int> recentMessages;
    std::deque<int> recentQuestItems;

    RequestGenerator();

    // Brings data.messages up to date. Never writes the save.
    void SetupMessages(GameData& data, kiln::Random& random, const Context& context);
    // A new random request for the slot that starts at `time`.
    Message GenerateRandomMessage(std::int64_t time, kiln::Random& random);
    // An index in [0, count) that is not among the recent ones, recorded as the newest.
    static int PickUnique(std::deque<int>& recent, int count, int historySize, kiln::Random& random);

    // The start of the four-hour slot that holds `time` (counted toward the clock's origin).
    static std::int64_t SlotStart(std::int64_t time) { return time / kSlot * kSlot; }

    static Message MakeSerial();
    static Message MakeBullet();
};

}  // namespace wispdeck
