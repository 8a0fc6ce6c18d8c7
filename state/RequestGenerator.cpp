/*
 * Keeps a save's request list filled. SetupMessages adds missing standing requests, then walks
 * timeNextMessageAt forward slot by slot to the present, calling GenerateRandomMessage for each.
 * That fills a template's gaps with items and adds a name and rewards, taking its table indexes
 * from PickUnique so that recent choices don't return at once. Progress is kept in the GameData
 * passed in, but the histories belong to the generator object, so earlier calls shape later picks.
 */
#include "state/RequestGenerator.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace wispdeck {

namespace {

// Matches by name alone, so a completed request still counts as present and isn't added again.
bool HasRequestNamed(const std::vector<Message>& messages, std::string_view name) {
    return std::any_of(messages.begin(), messages.end(), [&](const Message& m) { return m.name == name; });
}

// The empty name, the expiry and the rewards are placeholders that GenerateRandomMessage
// overwrites; the parts, upload times and two permissions reach the finished request.
Message Template(std::vector<std::string> parts) {
    return Message("", {}, std::move(parts), -1, -1, RequestGenerator::kDay, true, true, "", 100, 10, false);
}

}  // namespace

RequestGenerator::RequestGenerator() {
    possibleNames = {
        "Marta Quellen", "Oskar Brandt",  "Ines Varga",  "Tobias Renn",  "Lena Marsh",
        "Hugo Pellman",  "Sofia Dunmore", "Caleb Wren",  "Noor Hadley",  "Felix Orman",
        "Clara Voss",    "Ruben Ashby",   "Mira Kettle", "Jonas Farrow", "Elsa Thorn",
        "Victor Lund",   "Hanna Greaves", "Amos Calder", "Petra Nyland", "Simon Rooke",
    };
    // A template with n parts takes n - 1 items, one in each gap, so it needs at least two parts
    // to ask for anything.
    possibleMessages = {
        Template({"Hey! Can I have a ", " for my website?"}),
        Template({"Hello! I'm looking for ", ". Can you help?"}),
        Template({"Hello! I'm looking for a ", " and a ", ". Do you happen to have these?"}),
        Template({"I am currently organizing a paranormal-themed event and am in need of a ", "."}),
        Template(
            {"I am coordinating pre-production for a short film within the paranormal genre and am hoping "
             "to incorporate ",
             " and a ", "."}),
    };
    possibleQuestItems = {
        {"sound", {"any"}, 0, 1, "ghostly voice"},
        {"photo", {"ghost"}, 0, 1, "ghost apparition photo"},
        {"photo", {"ghostorb"}, 0, 1, "ghost orbs photo"},
        {"photo", {"ghosttrail"}, 0, 1, "ghost trails photo"},
        {"photo", {"handprint"}, 0, 1, "handprint photo"},
        {"photo", {"ghost", "ghostorb"}, 0, 5, "ghost apparition and ghost orbs in the same photo"},
        {"photo", {"ghost", "ghosttrail"}, 0, 5, "ghost apparition and ghost trails in the same photo"},
        {"photo", {"ghostorb", "ghosttrail"}, 0, 3, "ghost orbs and ghost trails in the same photo"},
        {"photo", {"ghost", "handprint"}, 0, 3, "ghost apparition and handprint in the same photo"},
        {"photo", {"clipboard"}, 0, 1, "clipboard photo"},
        {"video", {"ghost"}, 0, 1, "ghost apparition video"},
        {"video", {"ghostorb"}, 0, 1, "ghost orbs video"},
        {"video", {"ghosttrail"}, 0, 1, "ghost trails video"},
        {"video", {"handprint"}, 0, 1, "handprint video"},
        {"video", {"ghost", "ghostorb"}, 0, 5, "ghost apparition and ghost orbs in the same video"},
        {"video", {"ghost", "ghosttrail"}, 0, 5, "ghost apparition and ghost trails in the same video"},
        {"video", {"ghostorb", "ghosttrail"}, 0, 5, "ghost orbs and ghost trails in the same video"},
        {"video", {"ghost", "handprint"}, 0, 3, "ghost apparition and handprint in the same video"},
        {"video", {"clipboard"}, 0, 1, "clipboard video"},
        {"video", {"thrown"}, 0, 5, "video of a ghost throwing something"},
        {"any", {"ghost"}, 0, 1, "ghost apparition evidence"},
        {"any", {"ghostorb"}, 0, 1, "ghost orbs evidence"},
        {"any", {"ghosttrail"}, 0, 1, "ghost trails evidence"},
        {"any", {"handprint"}, 0, 1, "handprint evidence"},
        {"any", {"ghost", "ghostorb"}, 0, 5, "ghost apparition and ghost orbs in the same evidence"},
        {"any", {"ghost", "ghosttrail"}, 0, 5, "ghost apparition and ghost trails in the same evidence"},
        {"any", {"ghostorb", "ghosttrail"}, 0, 3, "ghost orbs and ghost trails in the same evidence"},
        {"any", {"ghost", "handprint"}, 0, 3, "ghost apparition and handprint in the same evidence"},
        {"any", {"clipboard"}, 0, 1, "clipboard evidence"},
    };
}

Message RequestGenerator::MakeSerial() {
    return Message("Serial", {QuestItem("any", {"any"}, 0, 1, "any evidence")},
                   {"Come to me with any piece of ", " you collect and I can buy them as much as you want."},
                   -1, -1, -1, true, false, "", 100, 10, false);
}

// Four items need five parts; adding an item means adding a part too.
Message RequestGenerator::MakeBullet() {
    return Message("Bullet",
                   {QuestItem("photo", {"handprint"}, 0, 1, "Ghost on a target"),
                    QuestItem("photo", {"motion"}, 0, 1, "Digital target"),
                    QuestItem("photo", {"dowsing"}, 0, 1, "Flying target"),
                    QuestItem("photo", {"compass"}, 0, 1, "Standing target")},
                   {"Please give me photos of: ", " , ", " , ", " and ", " to use for target practice!"}, -1,
                   -1, -1, true, true, "", 0, 500, false);
}

void RequestGenerator::SetupMessages(GameData& data, kiln::Random& random, const Context& context) {
    // A time this small counts as never set and starts the slots a week back. This comes before
    // the tutorial's return, so it happens there too.
    if (data.timeNextMessageAt <= 1000) {
        data.timeNextMessageAt = SlotStart(context.now() - kWeek);
    }
    if (!HasRequestNamed(data.messages, "Serial")) {
        data.messages.push_back(MakeSerial());
    }
    if (context.inTutorial) {
        if (!HasRequestNamed(data.messages, "Bullet")) {
            data.messages.push_back(MakeBullet());
        }
        return;
    }
    // Without a network time the clock stands still or was never set, and slots counted from it
    // would be requests for times that never were.
    if (!context.validTime) {
        return;
    }
    // Seeded after both early returns, so the tutorial and a missing network time leave the
    // generator's state alone.
    random.InitState(context.reseed);
    // A player away for a month gets the last week's requests, not a month of them.
    data.timeNextMessageAt = std::max(data.timeNextMessageAt, SlotStart(context.now() - kWeek));
    // With the clock at hour 170 and the last generation long ago, the start is SlotStart of hour
    // 2, which is 0, and the slots at 0, 4, ... 168 yield 43 requests. A slot that starts exactly
    // now waits for a later call.
    while (data.timeNextMessageAt < context.now()) {
        data.messages.push_back(GenerateRandomMessage(data.timeNextMessageAt, random));
        data.timeNextMessageAt += kSlot;
    }
}

Message RequestGenerator::GenerateRandomMessage(std::int64_t time, kiln::Random& random) {
    const int templateIndex =
        PickUnique(recentMessages, static_cast<int>(possibleMessages.size()), RECENT_MESSAGE_HISTORY, random);
    const Message& source = possibleMessages[static_cast<std::size_t>(templateIndex)];
    // Built anew instead of copied, because a copy would carry the template's id and requests from
    // one template would share it.
    Message request(source.name, {}, source.messageParts, source.timeUploadStart, source.timeUploadEnd,
                    source.timeExpire, source.deskAllow, source.archiveAllow, source.evidenceUploading,
                    source.rewardExperience, source.rewardMoney, false);
    int difficulty = 0;
    // One pass per gap, hence the start at 1. Recent items are barred, so two items of one request
    // differ.
    for (std::size_t i = 1; i < source.messageParts.size(); ++i) {
        const int item = PickUnique(recentQuestItems, static_cast<int>(possibleQuestItems.size()),
                                    RECENT_ITEM_HISTORY, random);
        request.questItems.push_back(possibleQuestItems[static_cast<std::size_t>(item)]);
        difficulty += request.questItems.back().difficulty;
    }
    // Counted from the slot, not from now: a request for a slot 30 hours ago is already past its
    // expiry when made.
    request.timeExpire = time + kDay;
    const int name =
        PickUnique(recentNames, static_cast<int>(possibleNames.size()), RECENT_NAME_HISTORY, random);
    request.name = possibleNames[static_cast<std::size_t>(name)];
    // Difficulties 5 and 1 give a base of 120, so money and experience each land between about 84
    // and 156, rolled separately and cut to whole numbers.
    const float base = 20.0f * static_cast<float>(difficulty);
    const float f1 = random.Range(0.7f, 1.3f);
    const float f2 = random.Range(0.7f, 1.3f);
    request.rewardMoney = static_cast<int>(f1 * base);
    request.rewardExperience = static_cast<int>(f2 * base);
    return request;
}

int RequestGenerator::PickUnique(std::deque<int>& recent, int count, int historySize, kiln::Random& random) {
    // This 0 is not recorded and is no valid index into an empty table, so the caller must not use
    // it as one.
    if (count <= 0) {
        return 0;
    }
    // A history holding every index would leave the loop below nothing to find; fewer entries than
    // count means at least one index is free.
    if (static_cast<int>(recent.size()) >= count) {
        recent.clear();
    }
    int pick = random.Range(0, count);
    while (std::find(recent.begin(), recent.end(), pick) != recent.end()) {
        pick = random.Range(0, count);
    }
    recent.push_back(pick);
    // Drops the oldest: with a history of 3, {4, 0, 2} and a pick of 1 become {0, 2, 1}, and 4 can
    // come up again.
    while (static_cast<int>(recent.size()) > historySize) {
        recent.pop_front();
    }
    return pick;
}

}  // namespace wispdeck
