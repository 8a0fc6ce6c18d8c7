/*
 * Drives the stash screen through the phone's menu name and checks its tiles, section colours,
 * grid sizes, analysis progress, asset upkeep, presses and drawn pixels. The fixture writes the
 * hub's pick fields and the save's evidence, and Open then hides and shows the screen so that the
 * tiles are built from that state. Tests look tiles up by evidence id, and since a fresh showing
 * replaces the tiles, a tile reference holds only until the next Open. Case tables run in a single
 * scene, so each case has to reset or overwrite what the one before it left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "evidence/PhotoMediaPlayback.h"
#include "evidence/SoundMediaPlayback.h"
#include "evidence/StashEvidenceButton.h"
#include "evidence/StashUI.h"
#include "evidence/VideoMediaPlayback.h"
#include "phone/ButtonBlocker.h"
#include "scene/SoundEffect.h"
#include "scenes/ScreenWidgets.h"
#include "state/GameTicks.h"
#include "tests/scenes/StashSceneTest.h"

namespace wispdeck::testing {
namespace {

// The stash screen of the game scene, shown because the phone's current menu names it.
class Stash : public StashSceneTest {
protected:
    StashUI& Ui() { return *phone().stashScript; }
    // Shown afresh: hidden for a frame, then shown, and the new tiles past their start.
    void Open() {
        // Any other menu name hides the screen, and a frame has to run with it. Were the two names
        // set back to back, the change would pass unseen and the old tiles would stay.
        phone().currentMenu = "none";
        Frames(1);
        phone().currentMenu = "stash";
        Frames(2);
        ASSERT_TRUE(phone().stashUI->activeSelf());
    }
    // The tiles not on their way out, by evidence id.
    std::map<std::string, StashEvidenceButton*> Tiles() {
        std::map<std::string, StashEvidenceButton*> tiles;
        for (StashEvidenceButton* tile : engine().FindObjectsOfType<StashEvidenceButton>()) {
            // A destroyed tile can still be found until its frame ends, so right after a rebuild
            // one id may have two tiles. Skipping the marked ones leaves the live one in the map.
            if (!tile->gameObject().markedForDestroy()) {
                tiles[tile->myEvidence] = tile;
            }
        }
        return tiles;
    }
    StashEvidenceButton& Tile(const std::string& id) {
        // For an unknown id the map's operator[] puts in a null, which turns into the throw below
        // with the id in its message. The map is a temporary, but the tile belongs to the scene
        // and outlives it.
        StashEvidenceButton* tile = Tiles()[id];
        if (tile == nullptr) {
            throw std::logic_error("no tile shows " + id);
        }
        return *tile;
    }
    // The pick a slot starts: its request's items and allowances, and the ids already picked.
    void Pick(std::vector<QuestItem> items, bool desk, bool archive, std::vector<std::string> picked = {}) {
        // Call this before Open, so that the tiles are built under the new pick. An empty item
        // list means browsing, whatever the two allowances say.
        hub().selectQuestItems = std::move(items);
        hub().deskSelectAllowed = desk;
        hub().archiveSelectAllowed = archive;
        hub().selectedEvidences = std::move(picked);
    }
};

TEST_F(Stash, WhileAPickIsOnOnlyWhatFitsComesFromAnAllowedSectionAndIsFreeCanBePressed) {
    // The first photo goes to the archive before the other five records are made, which then fill
    // the desk to the five its label counts to.
    const std::string archived = AddPhoto();
    Archive(archived);
    // A recording in which no word was heard has nothing to analyse, so the analysis slot refuses
    // it just as it refuses the photo without entries.
    const std::string quiet = AddSound(std::vector<float>(kRecording, 0.1f), {});
    const std::string voice = AddSound();
    const std::string video = AddVideo();
    const std::string empty = AddPhoto({});
    const std::string photo = AddPhoto();
    const QuestItem anything = Serial().questItems[0];
    const QuestItem handprint("photo", {"handprint"}, 0, 1, "a handprint");
    using T = GameTicks;
    // A case lists just the tiles it has something to say about, by evidence id, with whether each
    // can be pressed.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::map<std::string, bool> selectable;
    };
    // Browsing refuses nothing, not even the empty records. The analysis slot takes from the desk
    // alone, so the archived photo is refused there although it shows the same handprint as the
    // desk photo.
    const std::vector<Case> cases = {
        {"browsing",
         [&] { Pick({}, false, false); },
         {{photo, true}, {empty, true}, {video, true}, {voice, true}, {quiet, true}, {archived, true}}},
        {"the analysis slot",
         [&] { Pick({anything}, true, false, {""}); },
         {{photo, true}, {empty, false}, {video, true}, {voice, true}, {quiet, false}, {archived, false}}},
        {"the analysis slot, the photo under a running analysis",
         [&] {
             Pick({anything}, true, false, {""});
             // Four hours long with one left: it started three hours ago.
             Analyse(photo, 4 * T::kPerHour, T::kPerHour);
         },
         {{photo, false}, {video, true}}},
        {"the analysis slot, the photo's analysis ready",
         [&] {
             Pick({anything}, true, false, {""});
             // A negative rest puts the end in the past: the start is five hours back and the end
             // one hour back. The photo stays refused, as its request still has it.
             Analyse(photo, 4 * T::kPerHour, -T::kPerHour);
         },
         {{photo, false}, {video, true}}},
        {"the analysis slot, the photo's request gone",
         [&] {
             Pick({anything}, true, false, {""});
             // A link to a message that is not in the save holds nothing, so the photo is free
             // again.
             Record(photo).messageUploadingTo = "no-such-request";
         },
         {{photo, true}}},
        {"a request's second item, the photo picked for its first",
         [&] {
             // The photo fits the item and both sections are open; it is refused because the first
             // slot already has it.
             Pick({anything}, true, true, {photo, ""});
         },
         {{photo, false}, {video, true}, {archived, true}}},
        {"a handprint photo from either section",
         [&] { Pick({handprint}, true, true); },
         {{photo, true}, {empty, false}, {video, false}, {voice, false}, {quiet, false}, {archived, true}}},
    };
    for (const Case& c : cases) {
        // Earlier cases leave a link on the photo. Without clearing it, the photo would still be
        // refused in the cases that expect it free.
        Record(photo).messageUploadingTo.clear();
        c.setUp();
        Open();
        for (const auto& [id, expected] : c.selectable) {
            StashEvidenceButton& tile = Tile(id);
            EXPECT_EQ(tile.selectable, expected) << c.what << ": " << Record(id).type;
            // The verdict has to reach the button and its gate alike. A gate with the opposite
            // default would switch the button against the tile, which the interactable check would
            // show.
            EXPECT_EQ(tile.myButton->enabled(), expected) << c.what;
            EXPECT_EQ(tile.myButtonBlock->defaultState, expected) << c.what;
            EXPECT_EQ(tile.myButton->interactable(), expected) << c.what << ": the gate follows the tile";
            const kiln::Color preview = tile.myImage->color();
            // Comparing two booleans covers both directions: a refused tile has the refused colour
            // and a selectable one does not.
            EXPECT_EQ(preview == StashEvidenceButton::kPreviewColorRefused, !expected) << c.what;
            // A sound tile draws its waveform with dots. An entry of `dots` is a parent whose
            // first child carries the image, so the colour is read from that child.
            if (Record(id).type == "sound") {
                const auto* dot =
                    tile.dots[0]->transform().GetChild(0).gameObject().GetComponent<kiln::ui::Image>();
                ASSERT_NE(dot, nullptr);
                EXPECT_EQ(dot->color(),
                          expected ? StashEvidenceButton::kDotColor : StashEvidenceButton::kDotColorRefused)
                    << c.what;
            }
        }
    }
}

TEST_F(Stash, TheSectionsTakeTheirColoursFromThePicksAllowances) {
    // `picking` decides whether an item is asked for. The first case leaves the archive allowed
    // without one and still expects the default colours.
    struct Case {
        const char* what;
        bool picking;
        bool desk;
        bool archive;
        const char* deskColours;
        const char* archiveColours;
    };
    const std::vector<Case> cases = {
        {"browsing, allowances left over", false, false, true, "default", "default"},
        {"the analysis slot", true, true, false, "allow", "disallow"},
        {"an archive-only request", true, false, true, "disallow", "allow"},
        {"both allowed", true, true, true, "allow", "allow"},
    };
    StashUI& stash = Ui();
    // Each pair is the label's colour, then the panel's. They are read from the screen itself, so
    // the test holds which set is chosen and not the colour values.
    const std::map<std::string, std::pair<kiln::Color, kiln::Color>> colours = {
        {"default", {stash.labelColorDefault, stash.panelColorDefault}},
        {"allow", {stash.labelColorAllow, stash.panelColorAllow}},
        {"disallow", {stash.labelColorDisallow, stash.panelColorDisallow}},
    };
    for (const Case& c : cases) {
        Pick(c.picking ? std::vector<QuestItem>{Serial().questItems[0]} : std::vector<QuestItem>{}, c.desk,
             c.archive);
        // Set before opening: a pick keeps the hint it finds, while browsing has to wipe it.
        stash.selectHint->SetText("[any evidence]");
        Open();
        EXPECT_EQ(stash.deskLabel->color(), colours.at(c.deskColours).first) << c.what;
        EXPECT_EQ(stash.deskPanel->color(), colours.at(c.deskColours).second) << c.what;
        EXPECT_EQ(stash.archiveLabel->color(), colours.at(c.archiveColours).first) << c.what;
        EXPECT_EQ(stash.archivePanel->color(), colours.at(c.archiveColours).second) << c.what;
        EXPECT_EQ(stash.selectHint->text(), c.picking ? "[any evidence]" : "") << c.what;
    }
}

TEST_F(Stash, TheGridsGrowByRowsAndTheTilesAreNamedByTheirGateKeys) {
    struct Case {
        int desk;
        int archive;
        float deskHeight;
        float archiveHeight;
    };
    // Desk tiles stand five to a row of 141 and archive tiles four to a row of 179, so 6 on the
    // desk need 282 and 5 in the archive need 358. Exactly 5 and 4 fill one row and must not start
    // a second; an empty section has no height.
    const std::vector<Case> cases = {{6, 1, 282, 179}, {0, 0, 0, 0}, {5, 4, 141, 179}, {1, 5, 141, 358}};
    for (const Case& c : cases) {
        save().gameData.deskEvidence.clear();
        save().gameData.archiveEvidence.clear();
        // Each archived photo passes over the desk and leaves it again, so the desk is empty when
        // its own photos are added.
        for (int j = 0; j < c.archive; ++j) {
            Archive(AddPhoto());
        }
        for (int i = 0; i < c.desk; ++i) {
            AddPhoto();
        }
        Open();
        StashUI& stash = Ui();
        const std::string tag = std::to_string(c.desk) + " desk, " + std::to_string(c.archive) + " archive";
        EXPECT_EQ(stash.deskContentRect->sizeDelta(), glm::vec2(700, c.deskHeight)) << tag;
        EXPECT_EQ(stash.stashContentRect->sizeDelta(), glm::vec2(700, c.archiveHeight)) << tag;
        // The number after the slash is no limit on the tiles: with six records the label reads
        // 6/5 and six tiles are built.
        EXPECT_EQ(stash.deskAmount->text(), std::to_string(c.desk) + "/5") << tag;
        EXPECT_EQ(stash.archiveAmount->text(), std::to_string(c.archive) + "/10") << tag;
        EXPECT_EQ(stash.deskContent->transform().childCount(), static_cast<std::size_t>(c.desk)) << tag;
        for (int i = 0; i < c.desk; ++i) {
            // The key is both the object's name and the gate's action. Its number is the record's
            // index in the save, and captures go in at the front, so stashdesk0 shows the newest.
            const std::string key = "stashdesk" + std::to_string(i);
            kiln::GameObject* found = engine().Find(key);
            ASSERT_NE(found, nullptr) << key;
            const auto* tile = found->GetComponent<StashEvidenceButton>();
            ASSERT_NE(tile, nullptr) << key;
            EXPECT_EQ(tile->myButtonBlock->myAction, key);
            EXPECT_EQ(tile->myEvidence, save().gameData.deskEvidence[static_cast<std::size_t>(i)].id) << key;
        }
        for (int j = 0; j < c.archive; ++j) {
            const std::string key = "stasharchive" + std::to_string(j);
            kiln::GameObject* found = engine().Find(key);
            ASSERT_NE(found, nullptr) << key;
            EXPECT_EQ(found->GetComponent<StashEvidenceButton>()->myButtonBlock->myAction, key);
        }
    }
    EXPECT_EQ(engine().Find("stashdesk0")->transform().parent(), &Ui().deskContent->transform());
}

TEST_F(Stash, ATileShowsTheAnalysisProgressOnlyWithANetworkTime) {
    using T = GameTicks;
    struct Case {
        const char* what;
        std::int64_t left;
        bool validTime;
        bool shown;
        const char* text;
        float bar;
    };
    // The bar is the share already done: with 30 of 240 minutes left it is 210/240 = 0.875. A
    // minute past the end it stays at 1 rather than 241/240.
    const std::vector<Case> cases = {
        {"running", 30 * T::kPerMinute, true, true, "30m ", 0.875f},
        {"ended", -T::kPerMinute, true, true, "COMPLETE", 1},
        {"ended, no network time", -T::kPerMinute, false, false, "", 0},
        {"running, no network time", 30 * T::kPerMinute, false, false, "", 0},
    };
    const std::string photo = AddPhoto();
    // This photo is never analysed; its bar must stay hidden whatever the first one shows.
    const std::string other = AddPhoto();
    Open();
    for (const Case& c : cases) {
        // The screen is not reopened between cases. The tiles follow the request and the clock's
        // state while shown, so one frame is enough.
        Analyse(photo, 4 * T::kPerHour, c.left);
        TimeManager::validTime = c.validTime;
        Frames(1);
        // Losing the network time must not close the stash, or the hidden bar would say nothing
        // about the tile.
        ASSERT_TRUE(phone().stashUI->activeInHierarchy()) << c.what;
        StashEvidenceButton& tile = Tile(photo);
        EXPECT_EQ(tile.uploadBar->gameObject().activeSelf(), c.shown) << c.what;
        EXPECT_EQ(tile.uploadTime->gameObject().activeSelf(), c.shown) << c.what;
        EXPECT_FALSE(Tile(other).uploadBar->gameObject().activeSelf()) << c.what;
        if (c.shown) {
            EXPECT_EQ(tile.uploadTime->text(), c.text) << c.what;
            EXPECT_NEAR(tile.uploadBar->value(), c.bar, 1e-5f) << c.what;
        }
    }
    // The flag is static and outlives this scene, so it is put back after the last case cleared
    // it.
    TimeManager::validTime = true;
}

TEST_F(Stash, ARebuiltGridHoldsOnlyItsNewTilesAndGivesBackEveryTextureAndSprite) {
    const std::string video = AddVideo();
    const std::string sound = AddSound();
    const std::string photo = AddPhoto();
    Archive(AddPhoto());
    // Counted with the records made but the stash not yet opened, so whatever comes on top belongs
    // to the tiles.
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    const std::size_t sprites = engine().LiveAssetCount("Sprite");
    Open();
    // One texture for the desk photo, eight for the video's strip and one for the archived photo.
    // The sound adds none.
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures + 1 + 8 + 1);
    // A Ref turns false once its object is destroyed, so it can still be asked about the old tile
    // later; the cell below is copied for the same reason.
    const kiln::Ref<kiln::GameObject> oldFirst = Tile(photo).gameObject();
    const glm::vec2 firstCell = screen_widgets::RectOf(*oldFirst).anchoredPosition();
    const std::size_t objects = engine().liveObjectCount();

    // The photo leaves; in the frame the stash shows again the old tiles are only marked, and the
    // layout must place the new first tile in the first cell regardless.
    save().RemoveEvidenceFromDesk(Record(photo));
    // Done by hand instead of through Open, whose second frame would run past the state wanted
    // here, straight after the frame that rebuilt the grid.
    phone().currentMenu = "none";
    Frames(1);
    phone().currentMenu = "stash";
    Frames(1);
    EXPECT_FALSE(oldFirst) << "gone after the frame";
    ASSERT_EQ(Ui().deskContent->transform().childCount(), 2u);
    kiln::GameObject& first = Ui().deskContent->transform().GetChild(0).gameObject();
    EXPECT_EQ(first.name(), "stashdesk0");
    // The sound was captured after the video, so it leads the desk once the photo is gone.
    EXPECT_EQ(first.GetComponent<StashEvidenceButton>()->myEvidence, sound);
    EXPECT_EQ(screen_widgets::RectOf(first).anchoredPosition(), firstCell);
    EXPECT_EQ(Ui().stashContent->transform().childCount(), 1u);
    EXPECT_LT(engine().liveObjectCount(), objects) << "one tile fewer, its 1024 dots included";

    // Anything a single rebuild left behind would add up over these rounds and spoil the exact
    // counts below.
    for (int round = 0; round < 6; ++round) {
        Open();
    }
    Frames(1);
    phone().currentMenu = "none";
    Frames(2);
    // The hidden screen keeps its last tiles; the removed photo's went with their tile.
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures + 8 + 1);
    // Opening with no records builds no tiles and drops the last ones, so both counts must come
    // back to where they began.
    save().gameData.deskEvidence.clear();
    save().gameData.archiveEvidence.clear();
    Open();
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(engine().LiveAssetCount("Sprite"), sprites);
    EXPECT_TRUE(Tiles().empty());
}

TEST_F(Stash, PressingATileOpensItsPlaybackScreenOnItsEvidence) {
    // Screens of another kind may not be built yet; a bare playback component stands in.
    if (!phone().playbackPhotoUI) {
        phone().playbackPhotoUI = phone().playbackPhotoObject->AddComponent<PhotoMediaPlayback>();
    }
    if (!phone().playbackVideoUI) {
        phone().playbackVideoUI = phone().playbackVideoObject->AddComponent<VideoMediaPlayback>();
    }
    if (!phone().playbackSoundUI) {
        phone().playbackSoundUI = phone().playbackSoundObject->AddComponent<SoundMediaPlayback>();
    }
    struct Case {
        std::string id;
        const char* screen;
        MediaPlaybackBase* playback;
    };
    // The records are made while this list is filled, in its order, and the stash is opened afresh
    // for each case.
    const std::vector<Case> cases = {
        {AddPhoto(), "playbackphoto", phone().playbackPhotoUI.get()},
        {AddVideo(), "playbackvideo", phone().playbackVideoUI.get()},
        {AddSound(), "playbacksound", phone().playbackSoundUI.get()},
    };
    for (const Case& c : cases) {
        // Marker values, so that the press is seen to write both fields.
        c.playback->myEvidence = "before";
        c.playback->prevEvidence = "before";
        Open();
        // Tap aims at the tile's place on the screen, which still moves while the screen grows.
        // Four steps of 0.25 let a full second pass first.
        Frames(4, 0.25f);  // the screen's grow animation ends
        const std::size_t sounds = engine().FindObjectsOfType<SoundEffect>().size();
        Tap(Tile(c.id).gameObject());
        EXPECT_EQ(phone().currentMenu, c.screen);
        EXPECT_EQ(phone().prevMenu, "stash");
        EXPECT_EQ(c.playback->myEvidence, c.id) << c.screen;
        EXPECT_EQ(c.playback->prevEvidence, "") << c.screen;
        EXPECT_GT(engine().FindObjectsOfType<SoundEffect>().size(), sounds) << "the page sound";
    }
}

TEST_F(Stash, ARefusedTileTakesNoPress) {
    // Needed for the last check, which reads the component to see that the press handed it no
    // evidence.
    if (!phone().playbackPhotoUI) {
        phone().playbackPhotoUI = phone().playbackPhotoObject->AddComponent<PhotoMediaPlayback>();
    }
    const std::string archived = AddPhoto();
    Archive(archived);
    // The pick is open to the desk alone, so the archived photo has a tile, but a refused one.
    Pick({Serial().questItems[0]}, true, false, {""});
    Open();
    Frames(4, 0.25f);
    Tap(Tile(archived).gameObject());
    EXPECT_EQ(phone().currentMenu, "stash");
    EXPECT_EQ(phone().playbackPhotoUI->myEvidence, "");
}

TEST_F(Stash, TheScreenDrawsEachPreviewAndGreysWhatCannotBePicked) {
    const auto red = [this] {
        // A flat colour makes the centre pixel predictable at any preview size. A pixel is two
        // bytes, low byte first, and the vector starts as zeros, so only the odd bytes are
        // written.
        Bytes bytes(kFrameBytes);
        for (std::size_t i = 0; i < bytes.size(); i += 2) {
            bytes[i + 1] = 0xf8;  // 0xf800: full red
        }
        save().AddEvidenceToDesk(kWidth, kHeight, bytes, {}, {}, "photo", {{"handprint", 64, 64, 40, 0}}, {});
        return save().gameData.deskEvidence.front().id;
    };
    const std::string archived = red();
    Archive(archived);
    std::vector<float> wave(kRecording);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        // The samples swing slowly between -0.1 and 0.2, almost five times over the recording
        // (61440 * 0.0005 is about 30.7 radians).
        wave[i] = 0.05f + 0.15f * std::sin(static_cast<float>(i) * 0.0005f);
    }
    const std::string sound = AddSound(wave);
    AddVideo();
    const std::string photo = red();
    Pick({Serial().questItems[0]}, true, false, {""});
    Open();
    Frames(4, 0.25f);
    const kiln::PixelBuffer& screen = engine().GetService<kiln::Renderer>().screenImage();
    const auto centre = [&](const std::string& id) {
        kiln::Rect onScreen;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // lambda that gives one back.
        EXPECT_TRUE(
            kiln::ui::UiSystem::ScreenRectOf(screen_widgets::RectOf(Tile(id).gameObject()), onScreen));
        const glm::vec2 at = onScreen.center();
        // A pixel is 32 bits with red in the lowest byte, then green, then blue, which is the
        // order the shifts below take them in.
        const std::uint32_t pixel = screen.row(static_cast<int>(at.y))[static_cast<int>(at.x)];
        return glm::ivec3(pixel & 0xff, (pixel >> 8) & 0xff, (pixel >> 16) & 0xff);
    };
    const glm::ivec3 shown = centre(photo);
    EXPECT_GT(shown.r, 200);
    EXPECT_LT(shown.g + shown.b, 60);
    const glm::ivec3 greyed = centre(archived);
    // The refused colour dims the preview to 0.3 of its red, about 76 of 255.
    EXPECT_NEAR(greyed.r, 255 * 0.3, 12) << "the archive is closed to the analysis";
    EXPECT_LT(greyed.g + greyed.b, 40);
    const glm::ivec3 dots = centre(sound);
    // The sound is on the desk and can be picked, so its dots keep the normal colour, 0.6 of 255
    // or 153. Equal red and blue show that it has no tint towards either.
    EXPECT_NEAR(dots.r, 255 * 0.6, 12) << "the waveform's dots";
    EXPECT_EQ(dots.r, dots.b);
}

}  // namespace
}  // namespace wispdeck::testing
