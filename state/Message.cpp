/*
 * Builds a new request from the caller's values and gives it an id of its own. Strings and vectors
 * are taken by value and moved into place, so a caller can move its own in without a copy.
 * Equality compares the id too, so two requests built from the same arguments are unequal.
 */
#include "state/Message.h"

#include <utility>

#include "engine/core/Guid.h"

namespace wispdeck {

Message::Message(std::string name_, std::vector<QuestItem> questItems_,
                 std::vector<std::string> messageParts_, std::int64_t timeUploadStart_,
                 std::int64_t timeUploadEnd_, std::int64_t timeExpire_, bool deskAllow_, bool archiveAllow_,
                 std::string evidenceUploading_, int rewardExperience_, int rewardMoney_, bool completed_)
    : id(kiln::NewGuid()),
      name(std::move(name_)),
      questItems(std::move(questItems_)),
      timeUploadStart(timeUploadStart_),
      timeUploadEnd(timeUploadEnd_),
      messageParts(std::move(messageParts_)),
      timeExpire(timeExpire_),
      deskAllow(deskAllow_),
      archiveAllow(archiveAllow_),
      evidenceUploading(std::move(evidenceUploading_)),
      rewardExperience(rewardExperience_),
      rewardMoney(rewardMoney_),
      completed(completed_) {}

}  // namespace wispdeck
