/*
 * Checks which collision and trigger callbacks reach which objects, in what order and at which
 * fixed step. The tests build small scenes from the fixture's helpers, attach recorders, advance
 * time with Step and compare the recorded strings, raw or folded by Runs(). Changes made between
 * steps, such as moving an object or disabling a collider, show up in the events of a later Step,
 * so the order of change, Step and check matters. The first step in contact gives an enter and
 * further ones give stays, which is why Step(2) is the usual way to a settled overlap.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <glm/geometric.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

namespace kiln::testing {
namespace {

using Runs = std::vector<std::string>;

class ContactTest : public PhysicsTest {
protected:
    ContactRecorder& Record(GameObject& object) { return object.AddComponent<ContactRecorder>(); }

    // A dynamic box without gravity, so that it sits wherever the test puts it.
    GameObject& Floating(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(0.5f)) {
        GameObject& box = Body(name, position, size);
        box.GetComponent<Rigidbody>()->SetUseGravity(false);
        return box;
    }
};

TEST_F(ContactTest, FallingBoxEntersStaysAndLeavesTheFloor) {
    GameObject& floor = MeshFloor();
    GameObject& box = Body("Box", {0, 1, 0});
    ContactRecorder& onBox = Record(box);
    ContactRecorder& onFloor = Record(floor);
    Step(60);
    EXPECT_EQ(onBox.Runs(), (Runs{"collision enter Floor", "collision stay Floor"}));
    EXPECT_EQ(onFloor.Runs(), (Runs{"collision enter Box", "collision stay Box"}));
    ASSERT_FALSE(onBox.collisions.empty());
    // A reference into the recorder's vector: a later Step may push to that vector and move its
    // storage, so the uses of it come before the next one.
    const Collision& landing = onBox.collisions.front();
    EXPECT_EQ(&landing.collider(), floor.GetComponent<Collider>());
    EXPECT_EQ(landing.rigidbody(), nullptr);
    // Falling 0.5 m at 9.81 m/s² gives about sqrt(2 * 9.81 * 0.5) = 3.1 m/s, and the bound of 2.5
    // leaves room for the coarse time steps. The sign is positive because the velocity is that of
    // the other object as seen from the one that hears.
    EXPECT_GT(landing.relativeVelocity().y, 2.5f) << "the floor comes up at the falling box";
    EXPECT_NEAR(landing.GetContact(0).normal.y, 1.0f, 1e-3f) << "the normal points from the floor to the box";
    EXPECT_NEAR(onFloor.collisions.front().GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_GT(onBox.collisions.back().impulse().y, 0.0f) << "resting, the floor carries the box";
    EXPECT_LT(glm::length(onBox.collisions.back().relativeVelocity()), 0.05f);

    box.transform().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(onBox.Runs().back(), "collision exit Floor");
    EXPECT_EQ(onFloor.Runs().back(), "collision exit Box");
}

TEST_F(ContactTest, StaticCollidersNeverReportEachOther) {
    GameObject& a = Box("A", {0, 0, 0});
    Box("B", {0.5f, 0, 0});
    // The sphere of radius 2 encloses A and B, which overlap each other, so solid pairs and
    // trigger pairs are covered at once. None of the three has a Rigidbody, and that is what keeps
    // them silent.
    GameObject& trigger = Trigger("Volume", {0, 0, 0}, 2);
    ContactRecorder& onA = Record(a);
    ContactRecorder& onTrigger = Record(trigger);
    Step(5);
    EXPECT_TRUE(onA.events.empty());
    EXPECT_TRUE(onTrigger.events.empty());
}

TEST_F(ContactTest, TriggerReportsEnterStayAndExitOfABody) {
    GameObject& volume = Trigger("Volume", {0, 0, 0}, 1);
    GameObject& item = Floating("Item", {5, 0, 0});
    ContactRecorder& onVolume = Record(volume);
    ContactRecorder& onItem = Record(item);
    Step(2);
    item.transform().SetPosition({0.5f, 0, 0});
    Step(3);
    item.transform().SetPosition({5, 0, 0});
    Step(2);
    EXPECT_EQ(onVolume.Runs(), (Runs{"trigger enter Item", "trigger stay Item", "trigger exit Item"}));
    EXPECT_EQ(onItem.Runs(), (Runs{"trigger enter Volume", "trigger stay Volume", "trigger exit Volume"}));
    // Runs() hides repeats, so the raw count pins the number of stays: three steps inside give 1 +
    // 2 events, and of the two steps after leaving only the first adds one.
    EXPECT_EQ(onVolume.events.size(), 4u) << "one enter, two stays, one exit";
}

TEST_F(ContactTest, KinematicAndTriggerBodiesReportTriggersButNotCollisionsWithStatics) {
    GameObject& wall = Box("Wall", {0, 0, 0});
    // The wall spans -0.5 to 0.5 in x and this box -0.1 to 0.9, so they do overlap, and the
    // silence comes from the box being kinematic and not from distance.
    GameObject& kinematic = Body("Kinematic", {0.4f, 0, 0});
    kinematic.GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject& sensor = Floating("Sensor", {-0.4f, 0, 0});
    sensor.GetComponent<BoxCollider>()->SetTrigger(true);
    ContactRecorder& onWall = Record(wall);
    Step(3);
    EXPECT_EQ(onWall.Runs(), (Runs{"trigger enter Sensor", "trigger stay Sensor"}));
}

// Disabling and deactivating take the collider out at once; a destroy waits for the frame's destroy stage,
// after that frame's fixed steps, so its exit comes one step later.
TEST_F(ContactTest, DisablingDeactivatingOrDestroyingAColliderInsideATriggerGivesItsExitAtTheNextStep) {
    // One way of leaving the trigger, with the exact events both sides must hear afterwards. A
    // plain function pointer is enough because none of the lambdas captures anything.
    struct Case {
        const char* how;
        void (*leave)(Engine&, GameObject&);
        Runs volumeHears;
        Runs itemHears;
    };
    // The two immediate cases give one exit and no more stays. After a destroy the first step
    // still finds the item inside, hence the leading stay. Destroying the whole item also takes
    // its recorder, so the item's list ends at the stay, while destroying just the collider leaves
    // the recorder there to hear the exit.
    const Case cases[] = {
        {"disable",
         [](Engine&, GameObject& item) { item.GetComponent<BoxCollider>()->SetEnabled(false); },
         {"trigger exit Item"},
         {"trigger exit Volume"}},
        {"deactivate",
         [](Engine&, GameObject& item) { item.SetActive(false); },
         {"trigger exit Item"},
         {"trigger exit Volume"}},
        {"destroy",
         [](Engine& engine, GameObject& item) { engine.Destroy(item); },
         {"trigger stay Item", "trigger exit Item"},
         {"trigger stay Volume"}},
        {"destroy the collider",
         [](Engine& engine, GameObject& item) { engine.Destroy(*item.GetComponent<BoxCollider>()); },
         {"trigger stay Item", "trigger exit Item"},
         {"trigger stay Volume", "trigger exit Volume"}},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        x += 10;
        GameObject& volume = Trigger("Volume", {x, 0, 0}, 1);
        GameObject& item = Floating("Item", {x, 0, 0});
        ContactRecorder& onVolume = Record(volume);
        std::vector<std::string> itemHeard;  // the item's recorder may go with it
        // The recorder holds a bare pointer to this vector, which ends with the loop pass, so each
        // case must leave the item with nothing more to hear by then.
        Record(item).copy = &itemHeard;
        Step(2);
        ASSERT_EQ(onVolume.Runs(), (Runs{"trigger enter Item", "trigger stay Item"}));
        onVolume.events.clear();
        itemHeard.clear();
        c.leave(engine(), item);
        EXPECT_TRUE(onVolume.events.empty()) << "nothing before the next fixed step";
        Step(4);
        EXPECT_EQ(onVolume.events, c.volumeHears);
        EXPECT_EQ(itemHeard, c.itemHears);
    }
}

TEST_F(ContactTest, TheExitOfADestroyedColliderNamesWhatItWas) {
    GameObject& volume = Trigger("Volume", {0, 0, 0}, 1);
    GameObject& item = Floating("Item", {0, 0, 0});
    item.SetTag("Equipment");
    struct Watcher : Component {
        std::string seen;
        void OnTriggerExit(Collider& other) override {
            seen = other.gameObject().name() + "/" + other.gameObject().tag();
            seen +=
                other.gameObject().GetComponentInParent<Rigidbody>() == nullptr ? "/gone" : "/still there";
        }
    };
    Watcher& watcher = volume.AddComponent<Watcher>();
    Step(2);
    const std::size_t objects = engine().liveObjectCount();
    engine().Destroy(item);
    Step(2);
    EXPECT_EQ(watcher.seen, "Item/Equipment/gone");
    EXPECT_EQ(engine().liveObjectCount(), objects - 1) << "the stand-in went at the end of its frame";
}

TEST_F(ContactTest, ExitOfADepartedColliderComesBeforeItsNewEnter) {
    GameObject& volume = Trigger("Volume", {0, 0, 0}, 1);
    GameObject& item = Floating("Item", {0, 0, 0});
    ContactRecorder& onVolume = Record(volume);
    Step(2);
    auto& box = *item.GetComponent<BoxCollider>();
    // Both switches happen with no step between, so the collider ends as it began. The pair must
    // still be closed and opened again rather than go on with a stay.
    box.SetEnabled(false);
    box.SetEnabled(true);
    Step();
    EXPECT_EQ(onVolume.Runs(),
              (Runs{"trigger enter Item", "trigger stay Item", "trigger exit Item", "trigger enter Item"}));
}

TEST_F(ContactTest, BodyOwnerHearsOfItsChildCollidersAndTheRightChildIsNamed) {
    MeshFloor();
    // The plate's underside is at 0.6 - 0.1 = 0.5 and the foot's lowest point at 0.6 - 0.3 - 0.2 =
    // 0.1. The foot lands after a fall of 0.1 m, about 0.14 s and so within the ten steps, with
    // the plate still 0.4 above the floor.
    GameObject& item = Body("Item", {0, 0.6f, 0}, {1, 0.2f, 1});
    GameObject& foot = engine().CreateObject("Foot");
    foot.transform().SetParent(&item.transform());
    foot.transform().SetLocalPosition({0, -0.3f, 0});
    foot.AddComponent<SphereCollider>().SetRadius(0.2f);
    ContactRecorder& onItem = Record(item);
    ContactRecorder& onFoot = Record(foot);
    GameObject& floor = *engine().Find("Floor");
    ContactRecorder& onFloor = Record(floor);
    Step(10);
    EXPECT_EQ(onFoot.Runs(), (Runs{"collision enter Floor", "collision stay Floor"}));
    EXPECT_EQ(onItem.Runs(), (Runs{"collision enter Floor", "collision stay Floor"}));
    EXPECT_EQ(onFloor.Runs(), (Runs{"collision enter Foot", "collision stay Foot"}))
        << "the foot touches, the plate does not";
    // The collider belongs to Foot but the body to its parent, so collider() and rigidbody() of
    // one collision can lead to different objects.
    EXPECT_EQ(onFloor.collisions.front().rigidbody(), item.GetComponent<Rigidbody>());
}

// A held item's sensing trigger: a child trigger of a body whose own solid colliders are off, inside a
// static trigger such as an area. The body's object hears enter, a stay at every step inside and exit, and
// the area finds what the reported collider belongs to from it. A frozen body is carried by its parent (the
// hand); a free one is moved itself.
TEST_F(ContactTest, AChildTriggerOfABodyWithItsSolidsOffSensesAStaticTrigger) {
    struct Item : Component {};
    struct Area : Component {
        std::vector<std::string> heard;
        void OnTriggerEnter(Collider& other) override { Note("enter", other); }
        void OnTriggerStay(Collider& other) override { Note("stay", other); }
        void OnTriggerExit(Collider& other) override { Note("exit", other); }
        void Note(const char* kind, Collider& other) {
            const Item* item = other.gameObject().GetComponentInParent<Item>();
            heard.push_back(std::string(kind) + " " + other.gameObject().name() + " of " +
                            (item != nullptr ? item->gameObject().name() : "nothing"));
        }
    };
    // Longer than a resting body takes to fall asleep, so a sleeping body would miss stays.
    constexpr int kStepsInside = 150;
    // Builds the exact raw list for the time inside, one enter and then 149 stays, so that a
    // single missed or extra event fails.
    auto staying = [](const std::string& enter, const std::string& stay) {
        Runs runs{enter};
        runs.insert(runs.end(), kStepsInside - 1, stay);
        return runs;
    };
    const Runs inside = staying("trigger enter Area", "trigger stay Area");
    const Runs areaInside = staying("enter Sense of Item", "stay Sense of Item");
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen, carried by its parent" : "free");
        const float x = frozen ? 0.0f : 20.0f;
        GameObject& area = Trigger("Area", {x, 0, 0}, 1);
        Area& onArea = area.AddComponent<Area>();
        GameObject& hand = engine().CreateObject("Hand");
        hand.transform().SetPosition({x + 5, 0, 0});
        GameObject& item = Floating("Item", {0, 0, 0});
        // With false the item keeps its local position of zero, so it sits at the hand, x + 5,
        // outside the area's radius of 1.
        item.transform().SetParent(&hand.transform(), false);
        item.AddComponent<Item>();
        item.GetComponent<Rigidbody>()->SetFrozen(frozen);
        item.GetComponent<BoxCollider>()->SetEnabled(false);
        GameObject& sense = Trigger("Sense", {0, 0, 0}, 0.2f);
        sense.transform().SetParent(&item.transform(), false);
        sense.SetLayer(2);
        ContactRecorder& onItem = Record(item);
        Transform& mover = frozen ? hand.transform() : item.transform();
        Step(2);
        ASSERT_TRUE(onItem.events.empty());
        ASSERT_TRUE(onArea.heard.empty());

        mover.SetPosition({x + 0.5f, 0, 0});
        Step(kStepsInside);
        EXPECT_EQ(onItem.events, inside);
        EXPECT_EQ(onArea.heard, areaInside);
        EXPECT_NEAR(item.transform().position().x, x + 0.5f, 1e-4f) << "nothing pushed the item";

        mover.SetPosition({x + 5, 0, 0});
        Step(2);
        EXPECT_EQ(onItem.events.size(), inside.size() + 1);
        EXPECT_EQ(onItem.events.back(), "trigger exit Area");
        EXPECT_EQ(onArea.heard.size(), areaInside.size() + 1);
        EXPECT_EQ(onArea.heard.back(), "exit Sense of Item");
    }
}

TEST_F(ContactTest, LayerPairsThatDoNotCollidePassThroughEachOther) {
    engine().layers().SetName(8, "Ghost");
    engine().layers().SetCollides(8, LayerTable::kDefault, false);
    GameObject& floor = MeshFloor();
    GameObject& ghost = Body("Ghost", {0, 1, 0});
    ghost.SetLayer(8);
    ContactRecorder& onFloor = Record(floor);
    // Forty steps are 0.8 s, a free fall of about 3.1 m, which takes the centre from 1 to about
    // -2.1.
    Step(40);
    EXPECT_TRUE(onFloor.events.empty());
    EXPECT_LT(ghost.transform().position().y, -1.0f);
}

TEST_F(ContactTest, ChangingALayerAtRunTimeChangesWhatCollides) {
    engine().layers().SetName(8, "Ghost");
    engine().layers().SetCollides(8, LayerTable::kDefault, false);
    GameObject& volume = Trigger("Volume", {0, 0, 0}, 1);
    GameObject& item = Floating("Item", {0, 0, 0});
    ContactRecorder& onVolume = Record(volume);
    Step(2);
    item.SetLayer(8);
    Step(2);
    EXPECT_EQ(onVolume.Runs(), (Runs{"trigger enter Item", "trigger stay Item", "trigger exit Item"}));
}

TEST_F(ContactTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    GameObject& volume = Trigger("Volume", {0, 0, 0}, 1);
    // Thrower shares its object with the recorder, so an exception that cut delivery short could
    // cost the recorder its enter.
    volume.AddComponent<Thrower>();
    ContactRecorder& onVolume = Record(volume);
    Floating("Item", {0, 0, 0});
    ExpectLog(LogKind::Exception, "boom");
    Step(2);
    EXPECT_EQ(onVolume.Runs(), (Runs{"trigger enter Item", "trigger stay Item"}));
}

TEST_F(ContactTest, ComponentsMadeThisStepHearNothingUntilTheyStart) {
    GameObject& volume = Trigger("Volume", {0, 0, 0}, 1);
    Floating("Item", {0, 0, 0});
    Step(2);
    // Joins a pair that already exists: the enter was delivered in the first step and is not
    // replayed, so the first event heard is a stay.
    ContactRecorder& late = Record(volume);
    EXPECT_TRUE(late.events.empty());
    Step();
    EXPECT_EQ(late.Runs(), (Runs{"trigger stay Item"}));
}

TEST_F(ContactTest, CallbacksMaySwitchCollidersOffWhileTheyAreDelivered) {
    struct SwitchOff : Component {
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    GameObject& volume = Trigger("Volume", {0, 0, 0}, 1);
    volume.AddComponent<SwitchOff>();
    ContactRecorder& onVolume = Record(volume);
    // The boxes span 0.05 to 0.55 and -0.55 to -0.05 in y, so both lie inside the sphere without
    // touching each other.
    const Collider& first = *Floating("First", {0, 0.3f, 0}).GetComponent<BoxCollider>();
    const Collider& second = *Floating("Second", {0, -0.3f, 0}).GetComponent<BoxCollider>();
    // The first step delivers both enters although a collider is switched off in between, the
    // second delivers both exits, and the third adds nothing.
    Step(3);
    EXPECT_EQ(onVolume.Runs(), (Runs{"trigger enter First", "trigger enter Second", "trigger exit First",
                                     "trigger exit Second"}));
    EXPECT_FALSE(first.inWorld());
    EXPECT_FALSE(second.inWorld());
}

}  // namespace
}  // namespace kiln::testing
