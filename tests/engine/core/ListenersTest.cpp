/*
 * Exercises a listener registry through the ways a listener can end: its connection going, the
 * registry clearing or being destroyed, and removal from inside a running call. Many tests
 * register lambdas through Hear, which append a name and the raised value to one journal, then
 * raise with Ring and compare the whole journal, so a wrong order, a missing call or a repeated
 * one shows up. A returned connection has to be kept in a variable for as long as its listener
 * should be called. The last tests cover listeners that throw, in a registry and in the engine's
 * log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Listeners.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

class Bell : public Component {};

class ListenersTest : public KilnTest {
protected:
    // Member initialisers run after the base constructor, so engine() is ready here. The object's
    // name is the prefix that exceptions raised through Ring are logged under.
    Bell& bell = engine().CreateObject("Bell").AddComponent<Bell>();
    Listeners<int> rings;
    std::vector<std::string> heard;

    // Hear("a") followed by Ring(1) records "a1". Dropping the returned connection would remove
    // the listener at once.
    Connection Hear(std::string name) {
        return rings.AddListener([this, name](int value) { heard.push_back(name + std::to_string(value)); });
    }
    void Ring(int value) { rings.Invoke(bell, value); }
};

TEST_F(ListenersTest, ListenersAreCalledInTheOrderTheyWereAdded) {
    const Connection a = Hear("a");
    const Connection b = Hear("b");
    const Connection c = Hear("c");
    Ring(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1"}));
    EXPECT_EQ(rings.listenerCount(), 3u);
}

TEST_F(ListenersTest, AListenerAddedDuringACallIsFirstCalledByTheNext) {
    // Declared outside the lambda so that the connection made during the first ring lives on to
    // the second. The check for an empty optional keeps the second ring from replacing it.
    std::optional<Connection> late;
    const Connection adder = rings.AddListener([&](int) {
        if (!late) {
            late = Hear("late");
        }
    });
    Ring(1);
    EXPECT_TRUE(heard.empty());
    Ring(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"late2"}));
}

TEST_F(ListenersTest, AConnectionRemovesItsListenerWhenItGoes) {
    const Connection kept = Hear("kept");
    {
        const Connection brief = Hear("brief");
        Ring(1);
    }
    Ring(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept1", "brief1", "kept2"}));
    EXPECT_EQ(rings.listenerCount(), 1u);
}

TEST_F(ListenersTest, APersistentListenerStaysUntilItsRegistryClearsOrGoes) {
    rings.AddPersistentListener([this](int value) { heard.push_back("bound" + std::to_string(value)); });
    Ring(1);
    EXPECT_EQ(rings.listenerCount(), 1u);
    rings.RemoveAllListeners();
    Ring(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"bound1"}));
}

TEST_F(ListenersTest, MovingAConnectionKeepsItsListenerAndAssigningOverOneRemovesTheOld) {
    Connection first = Hear("first");
    Connection moved = std::move(first);
    EXPECT_FALSE(first.connected());  // NOLINT(bugprone-use-after-move): a moved-from connection is empty
    EXPECT_TRUE(moved.connected());
    // The assignment ends the listener "first" before taking over the new one, so the ring below
    // records only "second1".
    moved = Hear("second");
    Ring(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"second1"}));
    moved.Disconnect();
    EXPECT_FALSE(moved.connected());
    EXPECT_EQ(rings.listenerCount(), 0u);
}

TEST_F(ListenersTest, AListenerRemovedDuringACallIsNotCalledLaterInIt) {
    // Both connections exist before the lambda because it captures them by reference; they are
    // filled in before the first ring reads them.
    Connection later;
    Connection self;
    self = rings.AddListener([&](int value) {
        heard.push_back("self" + std::to_string(value));
        later.Disconnect();
        self.Disconnect();
    });
    later = Hear("later");
    const Connection last = Hear("last");
    Ring(1);
    Ring(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"self1", "last1", "last2"}));
    EXPECT_EQ(rings.listenerCount(), 1u);
}

TEST_F(ListenersTest, AListenerThatEndsItsOwnConnectionKeepsItsCapturesForTheRestOfItsCall) {
    // The holder of the connection goes from inside the call; the listener still reads what it captured.
    auto holder = std::make_unique<Connection>();
    const auto text = std::make_shared<std::string>("still here");
    *holder = rings.AddListener([&holder, text, this](int) {
        // This removes the listener whose lambda is still running, so the read of text on the next
        // line depends on the registry keeping the callable alive until it returns.
        holder.reset();
        heard.push_back(*text);
    });
    Ring(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"still here"}));
    EXPECT_EQ(text.use_count(), 1) << "the listener went once its call ended";
}

TEST_F(ListenersTest, AConnectionOutlivingItsRegistryIsHarmless) {
    Connection outlives;
    {
        Listeners<int> brief;
        outlives = brief.AddListener([](int) {});
        EXPECT_TRUE(outlives.connected());
    }
    EXPECT_FALSE(outlives.connected());
    outlives.Disconnect();
}

TEST_F(ListenersTest, ARegistryEndedByItsOwnListenerFinishesTheCallCleanly) {
    auto owned = std::make_unique<Listeners<int>>();
    int after = 0;
    // Destroys the registry while its own Invoke is still on the stack; Invoke must not touch the
    // registry's members afterwards.
    const Connection ender = owned->AddListener([&](int) { owned.reset(); });
    const Connection next = owned->AddListener([&](int) { ++after; });
    owned->Invoke(bell, 1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(after, 0) << "a listener of a registry that is gone is not called";
    EXPECT_FALSE(next.connected());
}

TEST_F(ListenersTest, AnEmptyListenerGivesAConnectionToNothing) {
    const Connection none = rings.AddListener(nullptr);
    EXPECT_FALSE(none.connected());
    EXPECT_EQ(rings.listenerCount(), 0u);
    Ring(1);
}

TEST_F(ListenersTest, AThrowingListenerIsLoggedUnderItsRaiserAndTheOthersStillRun) {
    // The two expected entries match the two forms of Invoke: one takes the name from the raising
    // component's object, the other is handed a log and a name directly.
    ExpectLog(LogKind::Exception, "Bell: the clapper fell out");
    ExpectLog(LogKind::Exception, "Belfry: the rope snapped");
    const Connection thrower = rings.AddListener([](int value) {
        throw std::runtime_error(value == 1 ? "the clapper fell out" : "the rope snapped");
    });
    const Connection after = Hear("after");
    Ring(1);
    rings.Invoke(engine().log(), "Belfry", 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"after1", "after2"}));
}

TEST_F(ListenersTest, ALogListenerThatThrowsIsReportedAndTheOthersStillHear) {
    ExpectLog(LogKind::Exception, "Log listener: deaf");
    std::vector<std::string> lines;
    const Connection deaf = engine().log().Subscribe([](const LogMessage& message) {
        // Throwing only on plain messages keeps this listener from throwing again should the
        // Exception entry that reports it reach it too.
        if (message.kind == LogKind::Log) {
            throw std::runtime_error("deaf");
        }
    });
    const Connection ear = engine().log().Subscribe([&](const LogMessage& message) {
        if (message.kind == LogKind::Log) {
            lines.push_back(message.text);
        }
    });
    engine().log().Info("a knock");
    EXPECT_EQ(lines, (std::vector<std::string>{"a knock"}));
}

}  // namespace
}  // namespace kiln::testing
