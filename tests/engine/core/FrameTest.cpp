/*
 * Drives the engine frame by frame and checks what a frame does to time, object searches, assets,
 * layers and work posted from other threads. Tests set up objects, call RunFrames with a chosen
 * frame time and compare counters or search results.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

class StepCounter : public Component {
public:
    int fixed = 0;
    int updates = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
};

class Tagged : public Component {};

class FrameTest : public KilnTest {};

TEST_F(FrameTest, FixedStepsCatchUpAndTheFrameIsCappedAtAThird) {
    struct Case {
        float frameTime;
        int frames;
        int fixedSteps;
    };
    // The expected counts follow from a fixed step of 0.02 s: sixty frames of 1/60 s make one
    // second and 50 steps, and two of 0.05 s make 5. A frame of 1 s is cut to a third of a second,
    // which holds 16 whole steps.
    for (const Case c :
         {Case{0.02f, 50, 50}, Case{1.0f / 60.0f, 60, 50}, Case{0.05f, 2, 5}, Case{1.0f, 1, 16}}) {
        // A new engine for each case, so that no time left over from the last one adds a step.
        Engine engine;
        engine.log().SetConsole(false);
        StepCounter& counter = engine.CreateObject("Counter").AddComponent<StepCounter>();
        for (int i = 0; i < c.frames; ++i) {
            engine.Frame(c.frameTime);
        }
        EXPECT_EQ(counter.fixed, c.fixedSteps) << "frame time " << c.frameTime;
        EXPECT_EQ(counter.updates, c.frames);
    }
}

TEST_F(FrameTest, DeviceClocksAdvanceByTheUncappedFrameTime) {
    const UtcTime start = engine().clock().UtcNow();
    RunFrames(1, 2.0f);
    // One frame feeds both: the clock moves by the full 2 s while game time stops at the cap.
    EXPECT_EQ(engine().clock().UtcNow() - start, std::chrono::seconds(2));
    EXPECT_FLOAT_EQ(engine().time().time(), 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(engine().time().realtimeSinceStartup(), 2.0);
}

TEST_F(FrameTest, TimeScaleSlowsGameTimeButNotUnscaledTime) {
    engine().time().SetTimeScale(0.5f);
    RunFrames(10, 0.02f);
    EXPECT_NEAR(engine().time().time(), 0.1f, 1e-5f);
    EXPECT_NEAR(engine().time().unscaledTime(), 0.2f, 1e-5f);
}

TEST_F(FrameTest, FindsLookAtActiveObjectsInCreationOrder) {
    GameObject& first = engine().CreateObject("Twin");
    first.SetTag("Equipment");
    first.AddComponent<Tagged>();
    GameObject& second = engine().CreateObject("Twin");
    second.SetTag("Equipment");
    second.AddComponent<Tagged>();
    GameObject& hidden = engine().CreateObject("Hidden");
    hidden.SetTag("Equipment");
    hidden.AddComponent<Tagged>();
    hidden.SetActive(false);
    EXPECT_EQ(engine().Find("Twin"), &first);
    EXPECT_EQ(engine().Find("Hidden"), nullptr);
    // The hidden object has the tag as well and is left out only because it is inactive.
    EXPECT_EQ(engine().FindGameObjectsWithTag("Equipment"), (std::vector<GameObject*>{&first, &second}));
    EXPECT_EQ(engine().FindObjectsOfType<Tagged>().size(), 2u);
    EXPECT_EQ(engine().FindObjectOfType<Tagged>(), first.GetComponent<Tagged>());
}

TEST_F(FrameTest, ComponentLookupsWalkChildrenDepthFirstAndParentsUpward) {
    GameObject& root = engine().CreateObject("Root");
    GameObject& a = engine().CreateObject("A");
    GameObject& a1 = engine().CreateObject("A1");
    GameObject& b = engine().CreateObject("B");
    a.transform().SetParent(&root.transform());
    a1.transform().SetParent(&a.transform());
    b.transform().SetParent(&root.transform());
    Tagged& deep = a1.AddComponent<Tagged>();
    Tagged& late = b.AddComponent<Tagged>();
    // A1 lies a level deeper than B but is found first, because the search finishes A's branch
    // before it goes on to B.
    EXPECT_EQ(root.GetComponentInChildren<Tagged>(), &deep);
    EXPECT_EQ(root.GetComponentsInChildren<Tagged>(), (std::vector<Tagged*>{&deep, &late}));
    // Hides A1 as well, although A1 itself was not switched off.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Tagged>(), &late);
    EXPECT_EQ(root.GetComponentInChildren<Tagged>(true), &deep);
    // The search upward begins at the object itself, so A1 finds its own component.
    EXPECT_EQ(a1.GetComponentInParent<Tagged>(true), &deep);
    EXPECT_EQ(b.GetComponentInParent<StepCounter>(), nullptr);
}

TEST_F(FrameTest, AssetsAreCountedUntilDestroyed) {
    class Blob : public Asset {
    public:
        std::string_view kind() const override { return "Blob"; }
    };
    Ref<Blob> blob = engine().CreateAsset<Blob>();
    // The returned reference is dropped, yet the asset still counts: it lives until it is
    // destroyed, not until nobody refers to it.
    engine().CreateAsset<Blob>();
    EXPECT_EQ(engine().LiveAssetCount("Blob"), 2u);
    engine().Destroy(*blob);
    EXPECT_FALSE(blob) << "assets go at once";
    EXPECT_EQ(engine().LiveAssetCount("Blob"), 1u);
}

TEST_F(FrameTest, UnknownLayerNamesGiveAnEmptyMask) {
    ExpectLog(LogKind::Error, "unknown layer \"Nowhere\"");
    engine().layers().SetName(8, "ToolDesk");
    // Layer n is bit n, so layers 0 and 8 give 1 + 256 = 257. In the next line one unknown name
    // empties the whole mask, not just its own bit.
    EXPECT_EQ(engine().layers().GetMask({"Default", "ToolDesk"}), (1u << 0) | (1u << 8));
    EXPECT_EQ(engine().layers().GetMask({"ToolDesk", "Nowhere"}), 0u);
    EXPECT_EQ(engine().layers().NameToLayer("Ignore Raycast"), 2);
}

TEST_F(FrameTest, BackgroundWorkIsDeliveredOnTheMainThreadNextFrame) {
    int delivered = 0;
    std::thread worker([&] {
        engine().mainThread().Post([&] { ++delivered; });
        engine().log().Info("from a worker");
    });
    // Joined before the checks, so the work has surely been posted, and a count of 0 shows that it
    // waits for a frame.
    worker.join();
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(Logged("from a worker"));
    RunFrames(1);
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(Logged("from a worker"));
}

TEST_F(FrameTest, APostedPieceOfWorkThatThrowsDoesNotDropTheRest) {
    ExpectLog(LogKind::Exception, "main thread: the reply was garbled");
    int delivered = 0;
    // Posted first, so its exception comes before the work that has to survive it.
    engine().mainThread().Post([] { throw std::runtime_error("the reply was garbled"); });
    engine().mainThread().Post([&] { ++delivered; });
    RunFrames(1);
    EXPECT_EQ(delivered, 1);
}

}  // namespace
}  // namespace kiln::testing
