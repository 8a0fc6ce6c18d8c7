/*
 * Checks what a Ref reads before, during and after its target's destruction. The destruction tests
 * take a Ref, queue a Destroy and run one frame, since the target goes only in that frame's
 * destroy stage: checks before the frame still find it, checks after it read null. Other tests
 * cover equality, casting and a Ref that outlives the engine.
 */
#include <gtest/gtest.h>

#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

class Marker : public Component {};

class RefTest : public KilnTest {};

TEST_F(RefTest, ReadsNonNullUntilTheDestroyStageThenNullForGood) {
    GameObject& object = engine().CreateObject("Target");
    Marker& marker = object.AddComponent<Marker>();
    Ref<GameObject> toObject(object);
    Ref<Marker> toMarker(marker);
    engine().Destroy(object);
    EXPECT_TRUE(toObject);
    EXPECT_EQ(engine().Find("Target"), &object) << "Find still returns it until the destroy stage";
    RunFrames(1);
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toMarker) << "a Ref to a component reads null once its object goes";
    // A new object may take the freed slot; the old Ref must not start pointing at it.
    engine().CreateObject("Newcomer");
    EXPECT_FALSE(toObject);
}

TEST_F(RefTest, UsingANullRefThrows) {
    Ref<GameObject> empty;
    EXPECT_THROW((void)empty->name(), NullRefError);
    GameObject& object = engine().CreateObject("Gone");
    Ref<GameObject> stale(object);
    engine().Destroy(object);
    RunFrames(1);
    // Goes through the Ref because the plain reference no longer has an object behind it. The
    // arrow operator must throw here just as it does for a Ref that was never set.
    EXPECT_THROW((void)stale->name(), NullRefError);
}

TEST_F(RefTest, EqualWhenNamingTheSameTarget) {
    GameObject& a = engine().CreateObject("A");
    GameObject& b = engine().CreateObject("B");
    EXPECT_EQ(Ref<GameObject>(a), Ref<GameObject>(a));
    EXPECT_FALSE(Ref<GameObject>(a) == Ref<GameObject>(b));
    // Held by its base type, the Ref still leads to a Marker, so casting it down gives a non-null
    // result.
    Ref<Component> base(a.AddComponent<Marker>());
    EXPECT_TRUE(RefCast<Marker>(base));
    EXPECT_EQ(Ref<GameObject>(), nullptr);
}

TEST_F(RefTest, ARefOutlivingItsEngineReadsNull) {
    Ref<GameObject> survivor(engine().CreateObject("A"));
    EndEngine();
    EXPECT_FALSE(survivor);
}

TEST_F(RefTest, DestroyingAComponentLeavesTheObject) {
    GameObject& object = engine().CreateObject("Holder");
    Ref<Marker> marker(object.AddComponent<Marker>());
    engine().Destroy(*marker);
    EXPECT_NE(object.GetComponent<Marker>(), nullptr) << "still there until the destroy stage";
    RunFrames(1);
    EXPECT_FALSE(marker);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(engine().Find("Holder"), &object);
}

TEST_F(RefTest, ATransformCannotBeDestroyedAlone) {
    // Declared before the Destroy call that logs the error. The refusal must also leave the owning
    // object in place after a full frame.
    ExpectLog(LogKind::Error, "Transform cannot be destroyed");
    GameObject& object = engine().CreateObject("Holder");
    engine().Destroy(object.transform());
    RunFrames(1);
    EXPECT_EQ(engine().Find("Holder"), &object);
}

}  // namespace
}  // namespace kiln::testing
