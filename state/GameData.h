#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "evidence/Evidence.h"
#include "state/Message.h"
#include "state/Skins.h"

namespace wispdeck {

// The whole saved game. Times are game-clock ticks (100 ns since 1900-01-01 00:00 UTC).
struct GameData {
    bool agreedToPolicies = false;
    std::vector<Evidence> deskEvidence;     // newest first
    std::vector<Evidence> archiveEvidence;  // newest first
    int deskSlots = 3;
    int archiveSlots = 10;
    int experience = 0;
    int money = 1000;
    std::int64_t timeNextMessageAt = 0;  // start of the next request slot; <= 1000 means none set yet
    std::vector<Message> messages;
    std::vector<std::string> purchasedShopItems;  // in buying order
    Skins skins;
    std::int64_t lastValidTime = 0;
    int skipTickets = 0;
    std::int64_t skipTime = 0;
    int ticketsClaimedToday = 0;
    std::int64_t timeClaimedToday = 0;
    int prewatchedAds = 0;
    std::int64_t prevDayPlayed = 0;
    std::int64_t prevAlignmentScore = 0;  // the integrity value of the save text
    std::optional<std::string> deviceId;  // none until the first read; written as ""
    std::string bonusType;                // the evidence type paying double; empty for none
    int nextDailyReward = 0;
    std::int64_t prevDailyRewardClaimedTime = 0;
    int prevPlayedBuild = 0;
    std::int64_t prevReviewRequest = 0;

    bool operator==(const GameData&) const = default;
};
KILN_RECORD(GameData, agreedToPolicies, deskEvidence, archiveEvidence, deskSlots, archiveSlots, experience,
            money, timeNextMessageAt, messages, purchasedShopItems, skins, lastValidTime, skipTickets,
            skipTime, ticketsClaimedToday, timeClaimedToday, prewatchedAds, prevDayPlayed, prevAlignmentScore,
            deviceId, bonusType, nextDailyReward, prevDailyRewardClaimedTime, prevPlayedBuild,
            prevReviewRequest);

}  // namespace wispdeck
