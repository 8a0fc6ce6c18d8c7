/*
 * Exercises the two offhand slots that trade items with the hand. The fixture spawns three items
 * with different icons; tests put one in the hand with Hold, swap it by a direct call or a button
 * press, and check the hand, the slots, the items' parked flags and the bar's images. Positions
 * and images are checked after a frame has run, and ShowBar must come first where the bar's
 * buttons or images matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/input/TouchInput.h"
#include "engine/ui/Image.h"
#include "scene/ToolDesk.h"
#include "scenes/PhoneArt.h"
#include "tests/scenes/TripodTestWorld.h"

namespace wispdeck::testing {
namespace {

constexpr glm::vec3 kParked{1000000, 1000000, 1000000};

// Three items from the game's templates, each with an icon of its own.
class OffhandSlots : public TripodWorld {
protected:
    OffhandSlots() {
        auto& art = engine().GetService<PhoneArt>();
        const std::array<const char*, 3> names = {"EMF", "Candle", "UV"};
        const std::array<const char*, 3> icons = {"coin", "xp", "button"};
        // The index ties an item to its icon, so a slot's image can be traced back to the item it
        // stands for.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Equipment& item = Spawn(names[i]);
            item.equipmentIcon = art.Sprite(icons[i]);
            items_[i] = item;
        }
    }

    // The phone's plain view, which shows the bar, is there once a desk stands.
    void ShowBar() {
        FloorBelow(kStand, 1.4f);
        hub().SpawnDesk(kStand + glm::vec3(0, -1.4f, 3), glm::quat(1, 0, 0, 0));
        phone().currentMenu = "default";
        Frames(1);
        ASSERT_TRUE(phone().offhandUI->activeInHierarchy());
    }

    Equipment& Item(int index) { return *items_[static_cast<std::size_t>(index)]; }
    kiln::Ref<Equipment> RefOf(int index) const {
        // A negative index stands for an empty hand or slot and gives a reference that compares
        // equal to an empty one.
        return index < 0 ? kiln::Ref<Equipment>() : items_[static_cast<std::size_t>(index)];
    }

    bool Press(const std::string& name) { return PressNamed(engine(), name); }

    // At the parking place, give or take the float steps of a position a million metres out read through
    // the hand's frame.
    static bool Parked(const Equipment& item) {
        // Near a million, neighbouring float values are 1/16 apart, so half a metre allows a few
        // such steps on each axis and still tells the parking place from the room.
        return glm::distance(item.transform().position(), kParked) < 0.5f;
    }

    void Tap(glm::vec2 at) {
        auto& touches = engine().GetService<kiln::TouchInput>();
        // The press and the release each get a frame of their own, so the game sees the finger
        // down and then up. One tap takes two frames.
        touches.Press(0, at);
        Frames(1);
        touches.Release(0, at);
        Frames(1);
    }

    std::array<kiln::Ref<Equipment>, 3> items_;
};

TEST_F(OffhandSlots, EachSwapExchangesOnlyItsSlotWithTheHand) {
    // -1 is empty. Each row: what the hand holds before (-2 keeps what it has), the slot pressed, and the
    // hand and both slots after.
    struct Swap {
        const char* what;
        int hold;
        int slot;
        int hand;
        int first;
        int second;
    };
    // The rows build on each other and must stay in this order. In the sixth, item 2 is in the
    // hand and the second slot holds item 1, so they change places; the seventh keeps item 1 in
    // the hand and trades it for item 0 in the first slot.
    const Swap swaps[] = {
        {"an empty slot takes the held item", 0, 1, -1, 0, -1},
        {"the full slot gives it back to an empty hand", -2, 1, 0, -1, -1},
        {"nothing for nothing", -1, 2, -1, -1, -1},
        {"the first slot is filled again", 0, 1, -1, 0, -1},
        {"the second slot takes another", 1, 2, -1, 0, 1},
        {"both full and a third in hand: the second trades", 2, 2, 1, 0, 2},
        {"then the first trades, the second untouched", -2, 1, 0, 1, 2},
    };
    for (const Swap& swap : swaps) {
        SCOPED_TRACE(swap.what);
        // A hold of -2 matches neither branch and leaves the hand as the previous row left it.
        if (swap.hold == -1) {
            hub().heldEquipment = nullptr;
        } else if (swap.hold >= 0) {
            Hold(Item(swap.hold));
        }
        // Cleared before each swap, so the value checked below must come from this swap, even when
        // there was nothing to exchange.
        hub().placingBlocked = 0;
        swap.slot == 1 ? offhand().Offhand1Swap() : offhand().Offhand2Swap();
        EXPECT_FLOAT_EQ(hub().placingBlocked, 1);
        EXPECT_EQ(hub().heldEquipment, RefOf(swap.hand));
        EXPECT_EQ(offhand().offhandEquipment1, RefOf(swap.first));
        EXPECT_EQ(offhand().offhandEquipment2, RefOf(swap.second));
        for (int i = 0; i < 3; ++i) {
            // Being parked goes with lying in a slot: an item that returns to the hand, or was
            // merely let go of, is not parked.
            const bool slotted = i == swap.first || i == swap.second;
            EXPECT_EQ(Item(i).parked, slotted) << i;
        }
    }
}

TEST_F(OffhandSlots, TheBarShowsEachSlotsIconAndParksItsItemOutOfTheRoom) {
    ShowBar();
    Hold(Item(0));
    ASSERT_TRUE(Press("offhand2"));
    EXPECT_EQ(offhand().offhandEquipment2, RefOf(0));
    EXPECT_FALSE(hub().heldEquipment);
    Frames(1);
    kiln::ui::Image& first = *offhand().offhandEquipment1Image;
    kiln::ui::Image& second = *offhand().offhandEquipment2Image;
    EXPECT_FALSE(first.enabled());
    EXPECT_FALSE(first.sprite());
    EXPECT_TRUE(second.enabled());
    EXPECT_EQ(second.sprite(), Item(0).equipmentIcon);
    EXPECT_TRUE(Parked(Item(0)));
    // Still in the hand's keeping, only moved away.
    EXPECT_EQ(Item(0).transform().parent(), &hub().itemHolder->transform());

    Hold(Item(1));
    ASSERT_TRUE(Press("offhand1"));
    Frames(1);
    EXPECT_EQ(first.sprite(), Item(1).equipmentIcon);
    EXPECT_TRUE(first.enabled());
    EXPECT_TRUE(Parked(Item(1)));

    // A slot whose item is gone shows as empty.
    engine().Destroy(Item(0).gameObject());
    Frames(2);
    EXPECT_FALSE(second.enabled());
    EXPECT_FALSE(second.sprite());
    EXPECT_TRUE(first.enabled());

    // Taking it back through the button puts it in the hand at the holder again.
    ASSERT_TRUE(Press("offhand1"));
    EXPECT_EQ(hub().heldEquipment, RefOf(1));
    EXPECT_FALSE(Item(1).parked);
    EXPECT_FALSE(first.enabled());
    Frames(1);
    // After a frame the item is at the holder again, no longer at the parking place a million
    // metres away.
    EXPECT_LT(glm::distance(Item(1).transform().position(), hub().itemHolder->transform().position()), 1e-4f);
}

TEST_F(OffhandSlots, ATapWithinASecondOfASwapDoesNothingInTheRoom) {
    Aim(50, 5);
    FloorBelow(eye().position(), 1.4f);
    hub().StartPlacingDesk();
    Frames(70);
    const glm::vec2 middle{static_cast<float>(engine().screen().width()) / 2,
                           static_cast<float>(engine().screen().height()) / 2};
    Hold(Item(0));
    offhand().Offhand1Swap();
    // The swap blocks placing for one second. The first two taps with the 20 frames between them
    // take 24 frames, about 0.4 s at 60 frames a second, so both fall inside it.
    Tap(middle);
    Frames(20);
    Tap(middle);
    EXPECT_TRUE(engine().FindObjectsOfType<ToolDesk>().empty());
    // These 40 frames bring the total to 64, just past the second.
    Frames(40);
    Tap(middle);
    // The same point that did nothing before now places a desk, so it was the block and not the
    // aim that stopped the earlier taps.
    EXPECT_EQ(engine().FindObjectsOfType<ToolDesk>().size(), 1u);
}

TEST_F(OffhandSlots, ClearingEmptiesBothSlotsAndPutsTheirItemsBackInPlay) {
    ShowBar();
    Hold(Item(0));
    offhand().Offhand1Swap();
    Hold(Item(1));
    offhand().Offhand2Swap();
    Frames(1);
    // Shown before the clearing, so that finding the image disabled afterwards means something.
    ASSERT_TRUE(offhand().offhandEquipment2Image->enabled());
    offhand().Clear();
    EXPECT_FALSE(offhand().offhandEquipment1);
    EXPECT_FALSE(offhand().offhandEquipment2);
    EXPECT_FALSE(Item(0).parked);
    EXPECT_FALSE(Item(1).parked);
    // The slots and parked flags are checked straight after Clear, the images once a frame has
    // passed.
    Frames(1);
    EXPECT_FALSE(offhand().offhandEquipment1Image->enabled());
    EXPECT_FALSE(offhand().offhandEquipment2Image->enabled());
}

}  // namespace
}  // namespace wispdeck::testing
