#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace wispdeck {

// One piece of evidence a buyer asks for.
struct QuestItem {
    std::string type;                   // "photo", "video", "sound" or "any"
    std::vector<std::string> subjects;  // evidence kinds that must all show; "ghost" is any ghost part
    int minimumScore = 0;
    int difficulty = 1;  // 1, 3 or 5: the request's rewards grow with the sum
    std::string messageText;

    QuestItem() = default;
    QuestItem(std::string type_, std::vector<std::string> subjects_, int minimumScore_, int difficulty_,
              std::string messageText_)
        : type(std::move(type_)),
          subjects(std::move(subjects_)),
          minimumScore(minimumScore_),
          difficulty(difficulty_),
          messageText(std::move(messageText_)) {}

    bool operator==(const QuestItem&) const = default;
};
KILN_RECORD(QuestItem, type, subjects, minimumScore, difficulty, messageText);

}  // namespace wispdeck
