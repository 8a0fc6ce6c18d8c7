/*
 * Opens the photo playback screen on items of the desk or the archive, presses its buttons and
 * checks the records, the save file, the media, the menu and the texts. Most tests walk a table: a
 * case adds a photo, sets up a pick or an analysis, opens the screen, presses or reads, and hides
 * it again. The save, hub, phone and clock are shared by the cases of a test, so each case sets or
 * clears the state it depends on. Items are followed by id because a write or a read-back replaces
 * the records behind them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/Reachability.h"
#include "engine/io/Files.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/GameTicks.h"
#include "state/RequestGenerator.h"
#include "tests/scenes/PlaybackTest.h"

namespace wispdeck::testing {
namespace {

// Spans are in ticks of 100 nanoseconds: 10,000,000 make a second, 60 seconds make kMinute, and
// 86,400 seconds make kDay.
constexpr std::int64_t kDay = 864'000'000'000;
constexpr std::int64_t kMinute = 600'000'000;
constexpr std::int64_t kSecond = 10'000'000;

// The photo screen's actions and texts on items of the desk and the archive.
class PlaybackActions : public PlaybackTest {
protected:
    // Finds the standing request by name, or adds one when the save has none. The reference points
    // into the messages vector, so it must not be kept across an addition to that vector or a
    // replacement of the records.
    Message& Serial() {
        std::vector<Message>& messages = save().gameData.messages;
        const auto found = std::find_if(messages.begin(), messages.end(),
                                        [](const Message& m) { return m.name == "Serial"; });
        if (found != messages.end()) {
            return *found;
        }
        messages.push_back(RequestGenerator::MakeSerial());
        return messages.back();
    }
    // An analysis of the item on the standing request, `left` ticks from its end and as far from its start.
    void Analyse(const std::string& id, std::int64_t left) {
        // Links both ends: the request names the item and the item names the request. With start
        // and end equally far from kNow, progress is one half for a positive `left`; with `left`
        // 0, start and end fall together on kNow.
        Message& serial = Serial();
        serial.evidenceUploading = id;
        serial.timeUploadStart = kNow - left;
        serial.timeUploadEnd = kNow + left;
        Live(id).messageUploadingTo = serial.id;
    }
    // A pending pick for the analysis slot (`forRequest` false) or a request's slot.
    void Pick(bool forRequest, int slots = 1, int index = 0) {
        // A list that is not empty is what marks a pick as pending; the content of the entry does
        // not matter here. The archive flag tells a request's pick from one for the analysis.
        hub().selectQuestItems = {QuestItem()};
        hub().archiveSelectAllowed = forRequest;
        hub().deskSelectAllowed = true;
        // Each slot starts free, as an empty id. The index is not checked against the slot count,
        // so that a test can set one that is out of range.
        hub().selectedEvidences.assign(static_cast<std::size_t>(slots), "");
        hub().currentEvidenceAdd = index;
    }
    // Emptying the lists is enough to end a pick; the flags and the index keep their last values.
    void NoPick() {
        hub().selectQuestItems.clear();
        hub().selectedEvidences.clear();
    }
    // The item moved from the desk to the archive as it stands.
    void Archive(const std::string& id) {
        GameData& data = save().gameData;
        const auto found = std::find_if(data.deskEvidence.begin(), data.deskEvidence.end(),
                                        [&id](const Evidence& e) { return e.id == id; });
        ASSERT_NE(found, data.deskEvidence.end());
        // The copy goes in before the erase, because erasing makes `found` invalid. It goes to the
        // front, the place the screen's own archive button uses.
        data.archiveEvidence.insert(data.archiveEvidence.begin(), *found);
        data.deskEvidence.erase(found);
    }
    void FillArchive(int count) {
        // Clearing first makes the count exact, whatever an earlier case left in the archive.
        save().gameData.archiveEvidence.clear();
        for (int i = 0; i < count; ++i) {
            save().gameData.archiveEvidence.emplace_back(8, 8, Bytes{}, Bytes{}, std::vector<float>{},
                                                         "photo", std::vector<Entry>{},
                                                         std::vector<EvidenceCapture::AudibleEvidence>{});
        }
    }
    std::string Text(const std::string& name) {
        // Reads the text whether or not the object is shown, so a test can also check one that a
        // refresh has hidden.
        const kiln::ui::Text* text = On(photoScreen(), name).GetComponent<kiln::ui::Text>();
        if (text == nullptr) {
            ADD_FAILURE() << name << " has no text";
            return "";
        }
        return text->text();
    }
    bool DeskHolds(const std::string& id) {
        const auto& desk = save().gameData.deskEvidence;
        return std::any_of(desk.begin(), desk.end(), [&id](const Evidence& e) { return e.id == id; });
    }
    bool ArchiveHolds(const std::string& id) {
        const auto& archive = save().gameData.archiveEvidence;
        return std::any_of(archive.begin(), archive.end(), [&id](const Evidence& e) { return e.id == id; });
    }
    std::string SavedText() {
        std::string text;
        EXPECT_TRUE(kiln::Files::ReadText(save().saveFile, text, 1 << 24)) << save().saveFile;
        return text;
    }
    // The save written and read back, or a deferred write completed: either way every record is a new one
    // with the old id.
    void ReplaceRecords(bool deferred) {
        if (deferred) {
            save().WriteFile();
            Settle();
            return;
        }
        // This write is complete on return, so the score spoiled next cannot get into the file.
        // The desk needs at least one item, since its first record is the marker that shows
        // whether the read-back took place.
        save().WriteFileHang();
        // Changed after the write: only records read from the file have the written score again.
        save().gameData.deskEvidence.front().score = -1;
        save().ReadFile();
        ASSERT_FALSE(save().gameData.deskEvidence.empty());
        EXPECT_NE(save().gameData.deskEvidence.front().score, -1);
    }
};

TEST_F(PlaybackActions, TheButtonsAndProgressFollowThePickTheAnalysisTheClockAndWhereTheItemIs) {
    struct Case {
        const char* what;
        bool pick;
        bool analysis;
        bool validTime;
        bool archived;
        bool select, trash, archive, view, time, bar;
    };
    // The rows follow four rules. Select needs a pick and no analysis running under a valid time.
    // Trash needs neither a pick nor an analysis. Archive needs the same as trash, plus a valid
    // time and an item still on the desk. View, time and bar go together and need an analysis with
    // a valid time.
    const Case cases[] = {
        {"on the desk", false, false, true, false, false, true, true, false, false, false},
        {"archived", false, false, true, true, false, true, false, false, false, false},
        {"no valid time", false, false, false, false, false, true, false, false, false, false},
        {"pick pending", true, false, true, false, true, false, false, false, false, false},
        {"archived, pick pending", true, false, true, true, true, false, false, false, false, false},
        {"in analysis", false, true, true, false, false, false, false, true, true, true},
        {"in analysis, pick pending", true, true, true, false, false, false, false, true, true, true},
        {"in analysis, no valid time", false, true, false, false, false, false, false, false, false, false},
        {"in analysis, no valid time, pick pending", true, true, false, false, true, false, false, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = AddPhoto(8, 8);
        if (c.analysis) {
            // The standing request is shared by the cases, so this points it at the newest photo.
            Analyse(id, kDay);
        }
        if (c.archived) {
            Archive(id);
        }
        c.pick ? Pick(false) : NoPick();
        TimeManager::validTime = c.validTime;
        Open("playbackphoto", photoScreen(), id);
        // Opening sets the first texts; the refresh in this frame then decides what is visible.
        Frames(1);
        EXPECT_EQ(Shown(photoScreen(), "select"), c.select);
        EXPECT_EQ(Shown(photoScreen(), "trash"), c.trash);
        EXPECT_EQ(Shown(photoScreen(), "archive"), c.archive);
        EXPECT_EQ(Shown(photoScreen(), "view"), c.view);
        EXPECT_EQ(Shown(photoScreen(), "uploadtime"), c.time);
        EXPECT_EQ(Shown(photoScreen(), "uploadbar"), c.bar);
        if (c.analysis && !c.validTime) {
            EXPECT_EQ(Text("uploadtime"), "UPLOADING") << "the showing's text, hidden by the first refresh";
        }
        // The flag is static, so it is put back before the next case adds its photo.
        TimeManager::validTime = true;
        Hide();
    }
}

TEST_F(PlaybackActions, TheRewardEstimateIsWhatCollectingTheAnalysisPays) {
    struct Case {
        const char* what;
        float multiplier;
        std::string bonusType;  // never empty: the save manager picks one for an empty type
        bool pick;
        bool forRequest;
        int x;  // of the one candle entry in an 8 x 8 photo: 4 is the centre, so the score is 5
        std::string expected;
    };
    // The score times the multiplier is rounded with halves going to the even number, and only
    // then doubled for a matching bonus type. With score 5 and 0.5 that is 2.5, then 2, then 4;
    // doubling first would give 5. A negative score pays 0 instead of taking money away.
    const Case cases[] = {
        {"2.5 goes to the even 2", 0.5f, "sound", true, false, 4, "Reward: $2 + 2XP"},
        {"3.5 goes to the even 4", 0.7f, "sound", true, false, 4, "Reward: $4 + 4XP"},
        {"the bonus type doubles the rounded 2", 0.5f, "candle", true, false, 4, "Reward: $4 + 4XP"},
        {"another bonus type pays single", 0.5f, "emf", true, false, 4, "Reward: $2 + 2XP"},
        {"far off centre the score is below 0", 0.5f, "sound", true, false, 40, "Reward: $0 + 0XP"},
        {"a request's pick earns no analysis", 0.5f, "sound", true, true, 4, ""},
        {"no pick", 0.5f, "sound", false, false, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = AddPhoto(8, 8, {Entry("candle", c.x, c.x, 1, 0)});
        hub().analysisRewardMultiplier = c.multiplier;
        save().gameData.bonusType = c.bonusType;
        c.pick ? Pick(c.forRequest) : NoPick();
        // The multiplier and bonus type must be set by now: the estimate is read straight after
        // opening, with no frame in between.
        Open("playbackphoto", photoScreen(), id);
        EXPECT_EQ(Text("rewardestimate"), c.expected);
        Hide();
    }
}

TEST_F(PlaybackActions, TheProgressShowsTheTimeLeftInItsNonZeroPartsAndCompletesAtTheEnd) {
    struct Case {
        const char* what;
        std::int64_t left;  // the analysis is as far from its start as from its end
        std::string text;
        float bar;
    };
    // Parts that are zero are left out and each part shown ends in a space, hence "1d 5m " without
    // hours or seconds. Fractions of a second are cut off, so one tick less than a second gives an
    // empty text, though the time and bar remain visible. 36,000,000,000 ticks are an hour.
    const Case cases[] = {
        {"a day and five minutes", kDay + 5 * kMinute, "1d 5m ", 0.5f},
        {"every part", kDay + 3 * 36'000'000'000LL + 2 * kMinute + 7 * kSecond, "1d 3h 2m 7s ", 0.5f},
        {"under a second", kSecond - 1, "", 0.5f},
        {"at the end", 0, "COMPLETE", 1},
    };
    const std::string id = AddPhoto(8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Analyse(id, c.left);
        Open("playbackphoto", photoScreen(), id);
        Frames(1);
        ASSERT_TRUE(Shown(photoScreen(), "uploadtime"));
        ASSERT_TRUE(Shown(photoScreen(), "uploadbar"));
        EXPECT_EQ(Text("uploadtime"), c.text);
        EXPECT_FLOAT_EQ(photoScreen().uploadBar->value(), c.bar);
        Hide();
    }
    // The refresh runs every frame: the clock reaching the end completes the shown analysis.
    Analyse(id, kMinute);
    Open("playbackphoto", photoScreen(), id);
    Frames(1);
    EXPECT_EQ(Text("uploadtime"), "1m ");
    // The clock lands exactly on the end of the analysis, so the end itself already counts as
    // complete.
    HoldClock(kNow + kMinute);
    Frames(1);
    EXPECT_EQ(Text("uploadtime"), "COMPLETE");
    EXPECT_FLOAT_EQ(photoScreen().uploadBar->value(), 1);
    // A request that is gone hides both.
    Live(id).messageUploadingTo = "no-such-request";
    // The item still names a request, but none has that id, so the next refresh has to look the
    // request up again to notice.
    Frames(1);
    EXPECT_FALSE(Shown(photoScreen(), "uploadtime"));
    EXPECT_FALSE(Shown(photoScreen(), "uploadbar"));
}

TEST_F(PlaybackActions, ArchivingTakesTheItemOffTheDeskUntilTheArchiveIsFullAlsoAfterARecordReplacement) {
    struct Case {
        const char* what;
        int archived;
        bool replace;
        bool deferred;
        bool accepted;
    };
    // The archive takes ten items. Nine leave room for one more; ten refuse it and the item stays
    // on the desk.
    const Case cases[] = {
        {"nine archived", 9, false, false, true},
        {"ten archived", 10, false, false, false},
        {"nine, after a read-back", 9, true, false, true},
        {"nine, after a deferred write", 9, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillArchive(c.archived);
        const std::string id = AddPhoto(8, 8);
        NoPick();
        Open("playbackphoto", photoScreen(), id, "stash");
        if (c.replace) {
            // The records are replaced while the screen is up. The press that follows works only
            // if the screen finds its item by id again; a pointer taken at opening would be stale.
            ReplaceRecords(c.deferred);
        }
        ClearBanner();
        // The sound count starts from zero here, so the later check for 1 or 0 measures this press
        // alone.
        QuietTrash();
        Press(photoScreen(), "archive");
        EXPECT_EQ(Banner("ARCHIVE IS FULL"), !c.accepted);
        EXPECT_EQ(DeskHolds(id), !c.accepted);
        // Both outcomes end at ten: nine and the new one, or the ten that were already there.
        EXPECT_EQ(save().gameData.archiveEvidence.size(), 10u);
        if (c.accepted) {
            EXPECT_EQ(save().gameData.archiveEvidence.front().id, id) << "archived first";
            EXPECT_EQ(phone().currentMenu, "stash");
            EXPECT_EQ(phone().prevMenu, "default");
            EXPECT_EQ(TrashSounds(), 1);
            EXPECT_NE(SavedText().find(id), std::string::npos) << "the save is written at once";
            EXPECT_TRUE(HasFile(id, MediaStore::PhotoExt)) << "archived media stay";
        } else {
            EXPECT_EQ(phone().currentMenu, "playbackphoto");
            EXPECT_EQ(TrashSounds(), 0);
        }
        Hide();
    }
}

TEST_F(PlaybackActions, TrashRemovesTheItemAndItsMediaFromTheDeskOrTheArchiveAlsoAfterARecordReplacement) {
    struct Case {
        const char* what;
        bool archived;
        bool replace;
        bool deferred;
    };
    const Case cases[] = {
        {"from the desk", false, false, false},
        {"from the archive", true, false, false},
        {"from the desk, after a read-back", false, true, false},
        {"from the archive, after a deferred write", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second photo shows that only one item goes. It also keeps the desk from being empty
        // in the cases that archive the other one or read the save back.
        const std::string kept = AddPhoto(8, 8);
        const std::string id = AddPhoto(8, 8);
        if (c.archived) {
            Archive(id);
        }
        NoPick();
        Open("playbackphoto", photoScreen(), id, "stash");
        if (c.replace) {
            ReplaceRecords(c.deferred);
        }
        QuietTrash();
        // The file must exist before the press, or its absence afterwards would prove nothing.
        ASSERT_TRUE(HasFile(id, MediaStore::PhotoExt));
        Press(photoScreen(), "trash");
        EXPECT_EQ(save().GetEvidenceFromId(id), nullptr);
        EXPECT_NE(save().GetEvidenceFromId(kept), nullptr) << "only the item shown goes";
        EXPECT_FALSE(HasFile(id, MediaStore::PhotoExt));
        EXPECT_TRUE(HasFile(kept, MediaStore::PhotoExt));
        EXPECT_EQ(TrashSounds(), 1);
        EXPECT_EQ(phone().currentMenu, "stash");
        EXPECT_EQ(phone().prevMenu, "default");
        EXPECT_EQ(SavedText().find(id), std::string::npos) << "the save is written at once";
        Hide();
    }
}

TEST_F(PlaybackActions, SelectPutsTheItemInTheSlotUnlessAnAnalysisPickHasNoInternet) {
    struct Case {
        const char* what;
        bool online;
        int prewatched;
        bool forRequest;
        int slots;
        int index;
        bool taken;
        const char* banner;  // "" for none
    };
    // Being offline stops only an analysis pick, and one prewatched advert lifts even that. A
    // request's pick ignores the network. An index of 2 with two slots, or of -1, takes nothing
    // and shows no banner, and the pick stays pending.
    const Case cases[] = {
        {"analysis, online", true, 0, false, 1, 0, true, ""},
        {"analysis, offline", false, 0, false, 1, 0, false, "NO INTERNET"},
        {"analysis, offline with a prewatched advert", false, 1, false, 1, 0, true, ""},
        {"request, offline", false, 0, true, 4, 2, true, ""},
        {"an index past the slots", true, 0, true, 2, 2, false, ""},
        {"a negative index", true, 0, false, 1, -1, false, ""},
    };
    auto& network = engine().GetService<kiln::Reachability>().network();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = AddPhoto(8, 8);
        Pick(c.forRequest, c.slots, c.index);
        save().gameData.prewatchedAds = c.prewatched;
        network.Set(c.online);
        Open("playbackphoto", photoScreen(), id, "stash");
        ASSERT_TRUE(Shown(photoScreen(), "select"));
        ClearBanner();
        Press(photoScreen(), "select");
        // The network service is shared by the cases, so it goes back online as soon as the press
        // is done.
        network.Set(true);
        std::vector<std::string> slots(static_cast<std::size_t>(c.slots), "");
        const bool analysed = c.taken && !c.forRequest;
        if (c.taken && !analysed) {
            // A request keeps the id in its slot: index 2 of 4 gives two free slots, the id, and
            // one more free slot.
            slots[static_cast<std::size_t>(c.index)] = id;
        }
        // The analysis screen takes its pick as it shows and starts the analysis on it.
        EXPECT_EQ(hub().selectedEvidences, analysed ? std::vector<std::string>{} : slots);
        // Only a started analysis links the item to a request; filling a request's slot leaves the
        // item unlinked.
        EXPECT_EQ(Live(id).messageUploadingTo.empty(), !analysed);
        EXPECT_EQ(save().gameData.prewatchedAds, c.prewatched) << "a prewatched advert is not spent here";
        EXPECT_EQ(Banner("NO INTERNET"), std::string(c.banner) == "NO INTERNET");
        if (c.taken) {
            EXPECT_EQ(phone().currentMenu, c.forRequest ? "messages" : "analyze");
            EXPECT_EQ(phone().prevMenu, "default");
            EXPECT_TRUE(hub().selectQuestItems.empty());
        } else {
            EXPECT_EQ(phone().currentMenu, "playbackphoto");
            EXPECT_EQ(phone().prevMenu, "stash");
            EXPECT_FALSE(hub().selectQuestItems.empty());
        }
        Hide();
        // The started analysis's write reads the save back once done: the next case's photo must come
        // after it.
        for (int i = 0; i < 300 && save().fileWriting; ++i) {
            // The loop ends early once the write is done, and its limit of 300 frames keeps a
            // write that never finishes from hanging the test.
            Frames(1);
        }
    }
}

TEST_F(PlaybackActions, ViewOpensTheAnalysisWithTheStashAsTheWayBack) {
    const std::string id = AddPhoto(8, 8);
    Analyse(id, kDay);
    NoPick();
    // The screen is opened from "default", so the "stash" found afterwards must have been set by
    // the view button and not carried over.
    Open("playbackphoto", photoScreen(), id, "default");
    Press(photoScreen(), "view");
    EXPECT_EQ(phone().currentMenu, "analyze");
    EXPECT_EQ(phone().prevMenu, "stash");
}

// Empties the desk behind the open screen and presses both buttons in turn. Neither may change the
// menu, archive anything, play the sound or delete the photo's file, since the id no longer leads
// to a record.
TEST_F(PlaybackActions, AnIdThatNamesNoItemChangesNothingOnAnyButton) {
    const std::string id = AddPhoto(8, 8);
    NoPick();
    Open("playbackphoto", photoScreen(), id, "stash");
    // Collected or uploaded elsewhere while the screen is up.
    save().gameData.deskEvidence.clear();
    // The count is taken as a baseline, so sounds from before the presses do not matter.
    const int sounds = TrashSounds();
    for (const char* button : {"trash", "archive"}) {
        SCOPED_TRACE(button);
        Press(photoScreen(), button);
        EXPECT_EQ(phone().currentMenu, "playbackphoto");
        EXPECT_EQ(phone().prevMenu, "stash");
    }
    EXPECT_TRUE(save().gameData.archiveEvidence.empty());
    EXPECT_EQ(TrashSounds(), sounds);
    EXPECT_TRUE(HasFile(id, MediaStore::PhotoExt)) << "the files are the sweep's to remove";
    EXPECT_FALSE(Shown(photoScreen(), "uploadtime"));
}

}  // namespace
}  // namespace wispdeck::testing
