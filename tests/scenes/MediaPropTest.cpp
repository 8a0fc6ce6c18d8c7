/*
 * Puts photo and video evidence on the desk and checks the pictures, labels and textures of the
 * props built from it. Tests add records first, newest at the front, then call PlaceDesk, which
 * spawns the desk and runs the props' first frames; Prop then fetches the print or disc by the
 * record's index. Changing the records after that takes an UpdateEvidence and more frames before
 * the props can be checked again. LookDown renders a prop from close above, for checks on what is
 * really visible.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "evidence/Evidence.h"
#include "evidence/MediaStore.h"
#include "evidence/PhotoMedia.h"
#include "evidence/VideoMedia.h"
#include "scene/ToolDesk.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

using Entry = EvidenceCapture::FocalEvidence;
using Bytes = std::vector<std::uint8_t>;

constexpr int kWidth = 8;
constexpr int kHeight = 8;
// RGB565 takes two bytes a pixel, so one frame is 8 * 8 * 2 = 128 bytes.
constexpr std::size_t kFrameBytes = std::size_t{kWidth} * kHeight * 2;

// Kinds with ascending scores, handed over in reverse so that only a sort puts them in this order.
std::vector<Entry> Entries(const std::vector<std::string>& kinds) {
    std::vector<Entry> entries;
    // Testing before the decrement lets an unsigned index count down to 0 and skips an empty list.
    // Three kinds come out as the third with score 3, the second with 2 and the first with 1.
    for (std::size_t i = kinds.size(); i-- > 0;) {
        entries.emplace_back(kinds[i], 64, 64, 10, static_cast<float>(i + 1));
    }
    return entries;
}

// A frame of one RGB565 word everywhere.
Bytes Frame(std::uint16_t word, std::size_t frames = 1) {
    Bytes bytes(kFrameBytes * frames);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // Low byte first: the word 0x07e0 is stored as e0, 07.
        bytes[i] = static_cast<std::uint8_t>(word & 0xff);
        bytes[i + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return bytes;
}

// The game scene with evidence on the desk: its media go to files through the media store, as a capture's.
class MediaPropTest : public GameSceneTest {
protected:
    MediaPropTest() { Settle(); }

    Evidence& AddPhoto(Bytes photo, std::vector<Entry> entries) {
        return Add(Evidence(kWidth, kHeight, std::move(photo), {}, {}, "photo", {}, {}), std::move(entries));
    }
    Evidence& AddVideo(Bytes video, std::vector<Entry> entries) {
        // The photo buffer stays empty and the frames go into the next argument, which is what
        // makes this a video record.
        return Add(Evidence(kWidth, kHeight, {}, std::move(video), {}, "video", {}, {}), std::move(entries));
    }
    // The entries go in after the record is made, so they keep the scores given here.
    Evidence& Add(Evidence evidence, std::vector<Entry> entries) {
        evidence.focalEvidences = std::move(entries);
        auto& desk = save().gameData.deskEvidence;
        // The newest record takes index 0 and pushes the others up by one. Callers copy the id at
        // once rather than hold the returned reference across another insert.
        desk.insert(desk.begin(), std::move(evidence));
        return desk.front();
    }

    // The desk placed with the evidence as it stands, and the props past their first frame. The placement's
    // save is read back first, which rebuilds the props once more.
    ToolDesk& PlaceDesk() {
        ToolDesk* desk = hub().SpawnDesk({0, 0, 1.5f}, glm::quat(1, 0, 0, 0));
        EXPECT_NE(desk, nullptr);
        Settle();
        Frames(2);
        // Prop reads the desk from here, so it can be used only after this call.
        desk_ = desk;
        return *desk;
    }
    template <class Media>
    Media& Prop(std::size_t index) {
        Media* media = desk_->evidences.at(index)->template GetComponentInChildren<Media>(true);
        EXPECT_NE(media, nullptr);
        return *media;
    }
    // What a camera 12 cm above a point of the prop sees looking straight down at it.
    kiln::PixelBuffer LookDown(const kiln::Transform& prop, glm::vec3 local, kiln::RenderTexture& target) {
        const glm::vec3 point = prop.TransformPoint(local);
        kiln::GameObject& object = engine().CreateObject("Test camera");
        // The point is given in the prop's own space, so the camera follows however the prop lies
        // on the desk. Using the prop's forward as the up direction keeps the view from turning
        // with the desk.
        object.transform().SetPosition(point + prop.up() * 0.12f);
        object.transform().LookAt(point, prop.forward());
        auto& camera = object.AddComponent<kiln::Camera>();
        camera.SetFieldOfView(30);
        camera.SetNearClipPlane(0.01f);
        camera.SetClearFlags(kiln::CameraClearFlags::SolidColor);
        camera.SetBackgroundColor(kiln::Color::Black());
        camera.SetTargetTexture(target);
        // Disabled and rendered by hand, so the view is drawn at this call instead of waiting for
        // a frame.
        camera.SetEnabled(false);
        camera.Render();
        engine().Destroy(object);
        // Returned by value, so the caller can render the next view into the same target and still
        // hold this one.
        return target.color();
    }
    // A missing text object reads differently from one whose text is empty.
    static std::string Label(const kiln::Ref<kiln::TextMesh>& text) { return text ? text->text() : "<none>"; }

    kiln::Ref<ToolDesk> desk_;
};

TEST_F(MediaPropTest, LabelsListTheKindsInScoreOrderWithTheGhostPartsAsOneLine) {
    struct Case {
        const char* what;
        std::vector<std::string> kinds;  // ascending score
        std::string photoLabel;
        std::string videoLabel;
    };
    // Head, body, foot and hand are the parts. Two of them merge into "partial ghost", three into
    // "majority ghost" and four into "full ghost", on the line of the lowest-scored part; a single
    // part keeps its own name. Merging comes before the disc's limit of five lines: seven kinds
    // with two parts make six lines, of which the disc drops the last.
    const std::vector<Case> cases = {
        {"two parts among others",
         {"candle", "ghostbody", "ghostorb", "ghosthead"},
         "candle\npartial ghost\nghostorb\n",
         "candle\npartial ghost\nghostorb\n"},
        {"one part is itself", {"ghosthand", "emf"}, "ghosthand\nemf\n", "ghosthand\nemf\n"},
        {"three parts",
         {"ghostfoot", "ghosthand", "handprint", "ghostbody"},
         "majority ghost\nhandprint\n",
         "majority ghost\nhandprint\n"},
        {"all four parts",
         {"ghosthead", "ghostbody", "ghostfoot", "ghosthand"},
         "full ghost\n",
         "full ghost\n"},
        {"a trail is no part",
         {"ghosttrail", "ghosthead"},
         "ghosttrail\nghosthead\n",
         "ghosttrail\nghosthead\n"},
        {"seven kinds: the disc holds five lines",
         {"candle", "clipboard", "compass", "dowsing", "emf", "motion", "thrown"},
         "candle\nclipboard\ncompass\ndowsing\nemf\nmotion\nthrown\n",
         "candle\nclipboard\ncompass\ndowsing\nemf\n"},
        {"the ghost line counts as one of the five",
         {"ghostbody", "candle", "ghosthead", "emf", "motion", "thrown", "compass"},
         "partial ghost\ncandle\nemf\nmotion\nthrown\ncompass\n",
         "partial ghost\ncandle\nemf\nmotion\nthrown\n"},
        {"nothing found", {}, "Nothing", "Nothing"},
    };
    // Newest first: case i's video lies at 2i and its photo at 2i + 1 (only five props, so one case a desk).
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // The desk is reused from case to case, so the previous case's records have to go first.
        save().gameData.deskEvidence.clear();
        AddPhoto(Frame(0x07e0), Entries(item.kinds));
        // Added last, so the video is at index 0 and the photo at index 1 in each case.
        AddVideo(Frame(0x07e0, 75), Entries(item.kinds));
        // The first case places the desk. Later ones keep it and rely on UpdateEvidence to rebuild
        // the props from the new records.
        ToolDesk* desk = desk_ ? desk_.get() : &PlaceDesk();
        desk->UpdateEvidence();
        Frames(2);
        EXPECT_EQ(Label(Prop<VideoMedia>(0).paperText), item.videoLabel);
        EXPECT_EQ(Label(Prop<PhotoMedia>(1).paperText), item.photoLabel);
    }
}

TEST_F(MediaPropTest, TheSortedOrderIsWhatTheNextSaveWrites) {
    AddPhoto(Frame(0x001f), Entries({"candle", "ghostorb", "emf"}));
    AddVideo(Frame(0x001f, 75), Entries({"motion", "thrown"}));
    PlaceDesk();
    // Entries hands the kinds over with the highest score first, so finding them ascending after
    // the round trip shows that a sort reached the saved data and not just the labels.
    save().WriteFileHang();
    save().ReadFile();
    const auto kinds = [](const Evidence& evidence) {
        std::vector<std::string> names;
        for (const Entry& entry : evidence.focalEvidences) {
            names.push_back(entry.type);
        }
        return names;
    };
    // The records are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(save().gameData.deskEvidence.size(), 2u);
    EXPECT_EQ(kinds(save().gameData.deskEvidence[0]), (std::vector<std::string>{"motion", "thrown"}));
    EXPECT_EQ(kinds(save().gameData.deskEvidence[1]),
              (std::vector<std::string>{"candle", "ghostorb", "emf"}));
}

TEST_F(MediaPropTest, AVideoOfFortyFramesShowsStillsOnTheFirstFiveShotsOnly) {
    // Each frame its own colour, so a shot shows which frame it holds.
    Bytes video;
    for (int frame = 0; frame < 40; ++frame) {
        // The factor runs from 1 to 31, and 31 * 0x0841 = 0xffdf still fits the word. Frame 31
        // repeats the colour of frame 0, but the frames sampled here, 0, 9, 18, 27 and 36, get the
        // factors 1, 10, 19, 28 and 6, which all differ.
        const Bytes one = Frame(static_cast<std::uint16_t>(0x0841 * (frame % 31 + 1)));
        video.insert(video.end(), one.begin(), one.end());
    }
    const std::string id = AddVideo(video, Entries({"emf"})).id;
    PlaceDesk();
    VideoMedia& disc = Prop<VideoMedia>(0);
    ASSERT_EQ(disc.myEvidence, id);
    // Pointers to the nine members, so that one loop can go over them in shot order.
    const std::vector<kiln::Ref<kiln::Material>*> shots = {&disc.shot1, &disc.shot2, &disc.shot3,
                                                           &disc.shot4, &disc.shot5, &disc.shot6,
                                                           &disc.shot7, &disc.shot8, &disc.shot9};
    // With nine frames between shots, 40 frames give stills at 0, 9, 18, 27 and 36. The sixth
    // would need frame 45, so the prop makes five textures.
    ASSERT_EQ(disc.ownedTextures().size(), 5u);
    for (std::size_t n = 0; n < shots.size(); ++n) {
        SCOPED_TRACE(n + 1);
        ASSERT_TRUE(*shots[n]);
        const kiln::Ref<kiln::Texture> shown = (*shots[n])->mainTexture();
        ASSERT_TRUE(shown);
        if (n >= 5) {
            // Shots past the end of the video share one placeholder texture, compared by identity,
            // and it is not among the textures the disc owns.
            EXPECT_EQ(shown.get(), MediaStore::PlaceholderTexture().get());
            continue;
        }
        EXPECT_EQ(shown.get(), disc.ownedTextures()[n].get());
        // Shot n starts n * 9 frames in: for n = 2 that is frame 18, at byte 18 * 128 = 2304.
        const auto frame = static_cast<std::ptrdiff_t>(n * VideoMedia::kFramesBetweenShots);
        const Bytes bytes(video.begin() + frame * static_cast<std::ptrdiff_t>(kFrameBytes),
                          video.begin() + (frame + 1) * static_cast<std::ptrdiff_t>(kFrameBytes));
        // Built by the media store from the same bytes, so the comparison covers the choice of
        // frame and not the conversion of RGB565 to texels.
        const kiln::Ref<kiln::Texture2D> expected =
            MediaStore::BuildTexture(kWidth, kHeight, kiln::TextureFormat::RGB565, bytes, false);
        ASSERT_TRUE(expected);
        // The comparison below reads as many bytes from both textures, so their sizes must agree
        // first.
        ASSERT_EQ(shown->texels().pixelCount(), expected->texels().pixelCount());
        EXPECT_EQ(std::memcmp(shown->texels().data(), expected->texels().data(),
                              expected->texels().pixelCount() * 4),
                  0);
        // This texture was made by the test and belongs to no prop.
        engine().Destroy(*expected);
    }
}

TEST_F(MediaPropTest, AMissingPhotoShowsThePlaceholderAndAVanishedRecordLeavesThePropAsBuilt) {
    const std::string missing = AddPhoto(Frame(0xf800), Entries({"candle"})).id;
    // The record stays on the desk while its file is gone, which is the case that ends in the
    // placeholder.
    MediaStore::Delete(missing);
    AddPhoto(Frame(0xf800), Entries({"emf"}));
    ToolDesk& desk = PlaceDesk();
    // Rebuilt, and the newest record replaced before its prop's first frame: its id names nothing now.
    desk.UpdateEvidence();
    save().gameData.deskEvidence.front().id = "replaced";
    Frames(2);
    PhotoMedia& vanished = Prop<PhotoMedia>(0);
    ASSERT_TRUE(vanished.photo);
    EXPECT_FALSE(vanished.photo->mainTexture());
    EXPECT_FALSE(vanished.ownedTexture());
    // Empty, not "Nothing": that word is for a record that exists and has no kinds, while here no
    // record was found to write a label from.
    EXPECT_EQ(Label(vanished.paperText), "");
    PhotoMedia& placeholder = Prop<PhotoMedia>(1);
    ASSERT_TRUE(placeholder.photo);
    EXPECT_EQ(placeholder.photo->mainTexture().get(), MediaStore::PlaceholderTexture().get());
    // The placeholder is shared, so the prop must not count it as its own and release it with
    // itself.
    EXPECT_FALSE(placeholder.ownedTexture());
    EXPECT_EQ(Label(placeholder.paperText), "candle\n");
}

TEST_F(MediaPropTest, RemovedPropsReleaseTheirTexturesAndKeepThePlaceholder) {
    // Fetched before the count, so that the shared texture is already part of it and cannot show
    // up later as one made by a prop.
    const kiln::Ref<kiln::Texture2D> placeholder = MediaStore::PlaceholderTexture();
    const std::size_t before = engine().LiveAssetCount("Texture2D");
    AddPhoto(Frame(0xffff), Entries({"candle"}));
    AddVideo(Frame(0xffff, 75), Entries({"emf"}));
    // Too short for a fourth still, which would be frame 27. The other six shots use the
    // placeholder and add nothing to the count.
    AddVideo(Frame(0xffff, 20), Entries({"emf"}));
    ToolDesk& desk = PlaceDesk();
    // One photo, nine stills and three (frames 0, 9 and 18 of the short one) made by the props.
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), before + 1 + 9 + 3);
    save().gameData.deskEvidence.clear();
    desk.UpdateEvidence();
    Frames(1);
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), before);
    // The short video's disc was showing the placeholder, which has to outlive it for other props.
    EXPECT_TRUE(placeholder);
}

TEST_F(MediaPropTest, APhotographOnTheDeskShowsItsPictureAndItsKinds) {
    // Left half red, right half blue: the picture, not a fill, lies on the print.
    Bytes picture(kFrameBytes);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint16_t word = x < kWidth / 2 ? 0xf800 : 0x001f;
            // Rows lie one after another with two bytes a pixel: the first blue pixel, x = 4 in
            // row 0, is at byte 8.
            const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 2;
            picture[at] = static_cast<std::uint8_t>(word & 0xff);
            picture[at + 1] = static_cast<std::uint8_t>(word >> 8);
        }
    }
    const std::string id = AddPhoto(picture, Entries({"ghosthead", "handprint"})).id;
    // Without the file the print would show the placeholder, and the colour checks below would
    // fail for another reason.
    ASSERT_TRUE(MediaStore::FileExists(MediaStore::PathFor(id, MediaStore::PhotoExt)));
    PlaceDesk();
    PhotoMedia& print = Prop<PhotoMedia>(0);
    EXPECT_EQ(Label(print.paperText), "ghosthead\nhandprint\n");

    const kiln::Ref<kiln::RenderTexture> target =
        engine().CreateAsset<kiln::RenderTexture>(engine(), 64, 64, 32);
    // Straight down onto the print's picture, then onto its label strip.
    const std::vector<kiln::PixelBuffer> views = {
        LookDown(print.transform(), {0, 0.0021f, 0.013f}, *target),
        LookDown(print.transform(), {0, 0.0021f, -0.0385f}, *target)};
    // The views hold their own pixels, so the target can go before they are read.
    engine().Destroy(*target);
    int red = 0;
    int blue = 0;
    int ink = 0;
    // The middle 32 by 16 pixels, 512 in all, of each view. Asking for more than 100 red and 100
    // blue leaves room for blended edges yet rules out a picture of one colour.
    for (int y = 24; y < 40; ++y) {
        for (int x = 16; x < 48; ++x) {
            // Red is in the lowest byte of a pixel, green at bit 8 and blue at bit 16.
            const auto channel = [](std::uint32_t pixel, int shift) {
                return static_cast<int>((pixel >> shift) & 0xff);
            };
            const std::uint32_t shown = views[0].at(x, y);
            red += channel(shown, 0) > 200 && channel(shown, 16) < 40 ? 1 : 0;
            blue += channel(shown, 16) > 200 && channel(shown, 0) < 40 ? 1 : 0;
            const std::uint32_t label = views[1].at(x, y);
            // Ink has to be dark in all three channels, so a strongly coloured pixel does not
            // count.
            ink += channel(label, 0) < 100 && channel(label, 8) < 100 && channel(label, 16) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    // Dark letters on the pale paper.
    EXPECT_GT(ink, 10);
}

}  // namespace
}  // namespace wispdeck::testing
