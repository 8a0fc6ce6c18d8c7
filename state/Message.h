#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "state/QuestItem.h"

namespace wispdeck {

// One buyer request. The text reads messageParts[0], questItems[0].messageText, messageParts[1], ...
struct Message {
    std::string id;    // GUID text; the key components keep across frames
    std::string name;  // "Serial" is the standing analysis request, "Bullet" the tutorial's
    std::vector<QuestItem> questItems;
    std::int64_t timeUploadStart = -1;  // game-clock ticks; -1 for none
    std::int64_t timeUploadEnd = -1;
    std::vector<std::string> messageParts;
    std::int64_t timeExpire = -1;  // -1 for never
    bool deskAllow = false;
    bool archiveAllow = false;
    std::string evidenceUploading;  // evidence id under analysis; empty for none
    int rewardExperience = 0;
    int rewardMoney = 0;
    bool completed = false;

    // A blank record with no id, which the save reader fills in.
    Message() = default;
    // A new request with a new random id.
    Message(std::string name_, std::vector<QuestItem> questItems_, std::vector<std::string> messageParts_,
            std::int64_t timeUploadStart_, std::int64_t timeUploadEnd_, std::int64_t timeExpire_,
            bool deskAllow_, bool archiveAllow_, std::string evidenceUploading_, int rewardExperience_,
            int rewardMoney_, bool completed_);

    bool operator==(const Message&) const = default;
};
KILN_RECORD(Message, id, name, questItems, timeUploadStart, timeUploadEnd, messageParts, timeExpire,
            deskAllow, archiveAllow, evidenceUploading, rewardExperience, rewardMoney, completed);

}  // namespace wispdeck
