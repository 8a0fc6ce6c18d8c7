/*
 * Tests how EvidenceCapture turns a detection image into a list of entries, one for each kind,
 * with a running centre and a pixel count. The tests paint single pixels on a black image, hand it
 * to Analyze and compare the whole list, so order, centre and count are all fixed. The key colours
 * are read from the capture's materials, which a test may recolour first. Analyze destroys the
 * image it is given, so an image must not be used after the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture2D.h"
#include "evidence/Evidence.h"
#include "tests/scenes/CaptureTest.h"

namespace wispdeck::testing {
namespace {

using Entry = EvidenceCapture::FocalEvidence;

// Turns 8-bit channels into floats from 0 to 1: 128 becomes about 0.502. Alpha is 1, so Rgb(0, 0,
// 0) is the opaque black that counts as background.
kiln::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

struct Pixel {
    int x;
    int y;
    kiln::Color color;
};

class CaptureMatchTest : public CaptureTest {
protected:
    // A made 128 x 128 detection image, black but for the pixels given.
    kiln::Texture2D& Image(const std::vector<Pixel>& pixels,
                           kiln::TextureFormat format = kiln::TextureFormat::RGB24) {
        // This handle ends with the function while the image is still used by the caller, so the
        // image has to live on in the engine until Analyze destroys it.
        kiln::Ref<kiln::Texture2D> image = engine().CreateAsset<kiln::Texture2D>(engine(), 128, 128, format);
        // Unlisted pixels must hold the background colour, or they could match a key and spoil the
        // counts.
        image->Fill(kiln::Color::Black());
        for (const Pixel& pixel : pixels) {
            image->SetPixel(pixel.x, pixel.y, pixel.color);
        }
        image->Apply();
        return *image;
    }
};

TEST_F(CaptureMatchTest, PixelsCountForEveryKindTheyAreNear) {
    const kiln::Color handprint = Rgb(255, 64, 160);
    // keys recolours the named materials for one case only; a pointer to member names the field
    // without needing the capture yet. An expected entry starts with kind, x, y and pixel count.
    struct Case {
        const char* name;
        std::vector<std::pair<kiln::Ref<kiln::Material> EvidenceCapture::*, kiln::Color>> keys;
        std::vector<Pixel> pixels;
        std::vector<Entry> expected;
    };
    // Each further pixel moves the centre halfway towards itself, in whole numbers: x goes 10, (10
    // + 20) / 2 = 15, (15 + 30) / 2 = 22. That is not the mean, so the order of the rows matters.
    // A channel two steps off its key, 2 / 255 or about 0.0078, still matches, while three steps,
    // about 0.0118, do not.
    const std::vector<Case> cases = {
        {"three in a row halve their way to the centre",
         {},
         {{10, 7, handprint}, {20, 7, handprint}, {30, 7, handprint}},
         {{"handprint", 22, 7, 3, 0}}},
        {"a pixel near two keys counts for both, in matching order",
         {{&EvidenceCapture::ghostorbMat, Rgb(255, 66, 160)}},
         {{3, 100, handprint}},
         {{"handprint", 3, 100, 1, 0}, {"ghostorb", 3, 100, 1, 0}}},
        {"entries follow first appearance, rows from the bottom",
         {},
         {{127, 127, handprint}, {0, 0, Rgb(255, 128, 0)}, {5, 0, handprint}},
         {{"ghosthead", 0, 0, 1, 0}, {"handprint", 66, 63, 2, 0}}},
        {"neighbours of different kinds each keep their own entry",
         {},
         {{0, 2, handprint}, {1, 2, Rgb(255, 128, 0)}, {2, 2, handprint}},
         {{"handprint", 1, 2, 2, 0}, {"ghosthead", 1, 2, 1, 0}}},
        {"a hair above black is a colour",
         {{&EvidenceCapture::emfMat, Rgb(0, 0, 0)}},
         {{64, 64, Rgb(1, 0, 0)}},
         {{"emf", 64, 64, 1, 0}}},
        {"black is the background, even where a key is black",
         {{&EvidenceCapture::emfMat, Rgb(0, 0, 0)}},
         {},
         {}},
        {"three steps of 8 bits from a key is too far", {}, {{1, 1, Rgb(255, 67, 160)}}, {}},
        {"the key is read from its material now",
         {{&EvidenceCapture::thrownMat, Rgb(10, 10, 10)}},
         {{1, 1, Rgb(10, 11, 10)}, {2, 1, Rgb(64, 128, 255)}},
         {{"thrown", 1, 1, 1, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The materials are shared by all cases, so a colour left changed would leak into the next
        // one. Colours are put back in the order saved, so a case must not list the same material
        // twice.
        std::vector<std::pair<kiln::Material*, kiln::Color>> restore;
        for (const auto& [field, color] : test.keys) {
            kiln::Material& material = *(capture().*field);
            restore.emplace_back(&material, material.color());
            material.SetColor(color);
        }
        // Counted before the image is made, so an equal count afterwards means that this image is
        // gone.
        const std::size_t images = engine().LiveAssetCount("Texture2D");
        kiln::Texture2D& image = Image(test.pixels);
        std::vector<Entry> entries;
        capture().Analyze(image, entries);
        EXPECT_EQ(entries, test.expected);
        EXPECT_FALSE(capture().analysisRunning);
        EXPECT_EQ(engine().LiveAssetCount("Texture2D"), images) << "the matching destroys its image";
        for (const auto& [material, color] : restore) {
            material->SetColor(color);
        }
    }
}

// A video's passes count into one list: a kind found again adds to its entry, a new one goes last.
TEST_F(CaptureMatchTest, ASecondPassAddsToTheEntriesAlreadyFound) {
    // The first pass leaves handprint at 10, 0. The second meets ghosthead in row 0 first, then
    // moves handprint to (10 + 30) / 2 = 20 and (0 + 4) / 2 = 2; handprint keeps its earlier place
    // in the list.
    std::vector<Entry> entries;
    capture().Analyze(Image({{10, 0, Rgb(255, 64, 160)}}), entries);
    capture().Analyze(Image({{0, 0, Rgb(255, 128, 0)}, {30, 4, Rgb(255, 64, 160)}}), entries);
    EXPECT_EQ(entries, (std::vector<Entry>{{"handprint", 20, 2, 2, 0}, {"ghosthead", 0, 0, 1, 0}}));
}

// Only opaque black is the background: a made image with alpha can hold a transparent black, which is a
// colour like any other.
TEST_F(CaptureMatchTest, AnImageWithAlphaSkipsOnlyOpaqueBlack) {
    // With a black key, the transparent pixel matches emf because alpha plays no part in the
    // matching. The opaque black pixels around it would match too if they were not skipped.
    capture().emfMat->SetColor(Rgb(0, 0, 0));
    kiln::Texture2D& image =
        Image({{4, 0, {0, 0, 0, 0}}, {9, 0, Rgb(255, 64, 160)}}, kiln::TextureFormat::RGBA32);
    std::vector<Entry> entries;
    capture().Analyze(image, entries);
    EXPECT_EQ(entries, (std::vector<Entry>{{"emf", 4, 0, 1, 0}, {"handprint", 9, 0, 1, 0}}));
}

TEST_F(CaptureMatchTest, ColoursAreCloseByRedGreenAndBlueOnly) {
    struct Case {
        kiln::Color a;
        kiln::Color z;
        float threshold;
        bool close;
    };
    // The distance is the root of the summed squares, and one equal to the threshold still counts
    // as close: 0.3 and 0.4 give 0.5. Two channels off by 0.0075 give about 0.0106, which is over
    // 0.01.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, 0, true},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.509f, 0.5f, 1}, 0.01f, true},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.512f, 0.5f, 1}, 0.01f, false},
        // Each channel within the threshold, but not their distance together.
        {{0.5f, 0.5f, 0.5f, 1}, {0.5075f, 0.5075f, 0.5f, 1}, 0.01f, false},
        {{0, 0, 0, 1}, {0.3f, 0.4f, 0, 1}, 0.5f, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(EvidenceCapture::ColorsAreClose(test.a, test.z, test.threshold), test.close)
            << test.z.r << " " << test.z.g << " " << test.threshold;
        // The distance has no direction, so swapping the colours must not change the answer.
        EXPECT_EQ(EvidenceCapture::ColorsAreClose(test.z, test.a, test.threshold), test.close);
    }
}

}  // namespace
}  // namespace wispdeck::testing
