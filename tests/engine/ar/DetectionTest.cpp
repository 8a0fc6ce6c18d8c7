/*
 * Checks which pieces of the room the object detector reports, how often it reports and how it
 * ranks its guesses. The fixture's listeners count the ready and update events and keep the latest
 * results; a test poses the phone, runs camera frames until the update count moves and then reads
 * the names or the stored detections. Visibility is tested in pairs, with a piece expected from
 * one pose and absent from another, so that an absence can be put down to the pose.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ar/ArObjectDetectionManager.h"
#include "tests/engine/ar/ArFixture.h"

namespace kiln::testing {
namespace {

class DetectionTest : public ArTest {
protected:
    void SetUp() override {
        detector_ = &engine().CreateObject("Detector").AddComponent<ArObjectDetectionManager>();
        // Both listeners are attached before the session runs, because the ready event comes once,
        // during the run to tracking, and would be missed afterwards.
        readying_ = detector_->metadataReady.AddListener([this] { ++ready_; });
        updating_ =
            detector_->detectionsUpdated.AddListener([this](const ArObjectDetectionsUpdatedEventArgs& args) {
                ++updates_;
                // An update without results empties the list, so pieces from an earlier view do
                // not linger.
                last_ = args.results.value_or(std::vector<ArDetectedObject>{});
            });
        RunUntilTracking();
    }

    // The pieces detected in the next update with the phone at `position` looking at `target`.
    std::vector<std::string> Detect(glm::vec3 position, glm::vec3 target) {
        LookAt(position, target);
        const int before = updates_;
        // At ten updates a second and 30 frames a second an update is due every third frame; the
        // limit of ten frames keeps a silent detector from hanging the test.
        for (int i = 0; i < 10 && updates_ == before; ++i) {
            RunFrames(1, kFrame);
        }
        std::vector<std::string> names;
        for (const ArDetectedObject& object : last_) {
            names.push_back(object.pieceName);
        }
        return names;
    }

    static bool Has(const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    ArObjectDetectionManager* detector_ = nullptr;
    int ready_ = 0;
    int updates_ = 0;
    std::vector<ArDetectedObject> last_;
    Connection readying_;
    Connection updating_;
};

TEST_F(DetectionTest, TheModelIsReadyOnceAfterItLoadsAndThenUpdatesAtItsRate) {
    EXPECT_EQ(ready_, 1);
    EXPECT_TRUE(detector_->isMetadataAvailable());
    const std::vector<std::string> categories = detector_->categoryNames();
    for (const char* category : {"chair", "table", "tv", "plant", "couch", "book", "door"}) {
        EXPECT_NE(std::find(categories.begin(), categories.end(), category), categories.end()) << category;
    }
    EXPECT_EQ(std::count(categories.begin(), categories.end(), "wall"), 0) << "walls are no objects";
    const int before = updates_;
    RunFrames(30, kFrame);
    EXPECT_EQ(updates_ - before, 10) << "ten a second by default";
}

TEST_F(DetectionTest, ListsWhatIsInViewAndLeavesOutWhatIsBehindTheCamera) {
    const std::vector<std::string> ahead = Detect({0, 1.4f, 0}, {0, 0.9f, 3});
    EXPECT_TRUE(Has(ahead, "tv"));
    EXPECT_TRUE(Has(ahead, "tv_stand"));
    EXPECT_FALSE(Has(ahead, "sofa")) << "the sofa is behind the camera";
    EXPECT_FALSE(Has(ahead, "coffee_table"));

    const std::vector<std::string> behind = Detect({0, 1.4f, 0}, {0, 0.4f, -3});
    EXPECT_TRUE(Has(behind, "sofa"));
    EXPECT_FALSE(Has(behind, "tv"));
}

TEST_F(DetectionTest, LeavesOutWhatIsBehindAWall) {
    // From the hallway, aimed at the plant in the room's corner: the hallway's wall stands between.
    const glm::vec3 plant(-2.55f, 0.75f, -1.55f);
    EXPECT_FALSE(Has(Detect({-4.0f, 1.4f, 1.0f}, plant), "plant"));
    // Without this second view the first check would also pass if the plant could not be detected
    // at all.
    EXPECT_TRUE(Has(Detect({-1.0f, 1.4f, 0.0f}, plant), "plant")) << "the same plant in plain view";
}

TEST_F(DetectionTest, ConfidencesRankTheCategoriesOfEachDetection) {
    Detect({0.9f, 1.2f, -0.3f}, {2.05f, 0.6f, -0.35f});  // the chair by the dining table
    // This iterator points into last_, which the next update replaces, so no frames may run while
    // it is in use.
    auto chair = std::find_if(last_.begin(), last_.end(),
                              [](const ArDetectedObject& o) { return o.pieceName == "chair_1"; });
    ASSERT_NE(chair, last_.end());
    ASSERT_FALSE(chair->categorizations.empty());
    EXPECT_EQ(chair->categorizations.front().categoryName, "chair");
    EXPECT_GE(chair->categorizations.front().confidence, 0.4f);
    EXPECT_LE(chair->categorizations.front().confidence, 1.0f);
    for (std::size_t i = 1; i < chair->categorizations.size(); ++i) {
        EXPECT_LE(chair->categorizations[i].confidence, chair->categorizations[i - 1].confidence);
    }
    // The checks above allow a top confidence of up to 1.0; this one shows that no guess for the
    // chair passes a threshold of 0.99.
    EXPECT_TRUE(chair->GetConfidentCategorizations(0.99f).empty());
    EXPECT_EQ(chair->categorizations.size(), 2u) << "a chair may also be taken for a couch";
    EXPECT_EQ(chair->categorizations.back().categoryName, "couch");
    // Together these hold the box between 0 and 1 across the image, with some width left.
    EXPECT_GT(chair->rect.width, 0.0f);
    EXPECT_GE(chair->rect.x, 0.0f);
    EXPECT_LE(chair->rect.xMax(), 1.0f);
}

}  // namespace
}  // namespace kiln::testing
