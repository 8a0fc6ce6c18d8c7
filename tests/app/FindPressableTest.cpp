/*
 * Checks how AppScriptHost turns an object's name or a visible text into a screen point to press,
 * and which reason it gives when it refuses. The fixture puts buttons and labels on a canvas, a
 * frame is run, and the tests then question the host directly. The second test also hands a short
 * script to ScriptRunner, so that a press travels through TouchInput and the UI to the click
 * listeners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AppScriptHost.h"
#include "app/InputScript.h"
#include "app/ScriptRunner.h"
#include "engine/core/RectTransform.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

class FindPressableTest : public kiln::testing::KilnTest {
protected:
    // The test framework builds a new fixture object for each test, so canvas_ is set before a
    // test body runs and MakeButton can parent to it.
    FindPressableTest() {
        engine().Install(std::make_unique<kiln::ui::UiSystem>(engine()));
        canvas_ = &engine().CreateUiObject("Canvas");
        canvas_->AddComponent<kiln::ui::Canvas>();
    }

    // Across the middle half of the canvas, from `bottom` to `top` of its height.
    kiln::ui::Button& MakeButton(const std::string& name, float bottom = 0.25f, float top = 0.75f) {
        kiln::GameObject& object = engine().CreateUiObject(name);
        object.transform().SetParent(&canvas_->transform(), false);
        // Casting to a reference throws if the object has another kind of transform, so a wrong
        // setup stops the test here.
        auto& rect = dynamic_cast<kiln::RectTransform&>(object.transform());
        // The anchors are fractions of the parent and the zero size delta adds nothing to them:
        // bottom 0.6 and top 0.7 give a strip a tenth of the canvas high, centred at 0.65.
        rect.SetAnchors({0.25f, bottom}, {0.75f, top});
        rect.SetSizeDelta({0, 0});
        object.AddComponent<kiln::ui::Image>();
        return object.AddComponent<kiln::ui::Button>();
    }

    // A text filling `parent`.
    kiln::ui::Text& MakeLabel(kiln::GameObject& parent, const std::string& name, const std::string& text) {
        kiln::GameObject& object = engine().CreateUiObject(name);
        object.transform().SetParent(&parent.transform(), false);
        dynamic_cast<kiln::RectTransform&>(object.transform()).SetAnchors({0, 0}, {1, 1});
        auto& label = object.AddComponent<kiln::ui::Text>();
        label.SetText(text);
        return label;
    }

    static glm::vec2 CentreOf(const kiln::ui::Button& button) {
        kiln::Rect rect;
        // An ASSERT can't be used in a function that returns a value, so a failed lookup is
        // recorded and the function still returns.
        EXPECT_TRUE(
            kiln::ui::UiSystem::ScreenRectOf(dynamic_cast<kiln::RectTransform&>(button.transform()), rect));
        return rect.center();
    }

    kiln::GameObject* canvas_ = nullptr;
    // The folder is a member so that it outlives the hosts, which are locals of the test bodies.
    kiln::testing::TempFolder out_;
};

// The five buttons share the default rectangle and cover one another, yet "active", made first,
// must still be pressable.
TEST_F(FindPressableTest, OnlyAnActiveEnabledInteractableButtonCanBePressed) {
    MakeButton("active");
    MakeButton("locked").SetInteractable(false);
    MakeButton("disabled").SetEnabled(false);
    MakeButton("inactive").gameObject().SetActive(false);
    kiln::ui::Button& both = MakeButton("both");
    both.SetInteractable(false);
    both.SetEnabled(false);
    RunFrames(1);

    struct Case {
        std::string name;
        bool pressable;
        std::string why;
    };
    // An inactive object is reported as not found rather than as disabled. With both faults, the
    // interactable check comes first and gives the reason.
    const Case cases[] = {
        {"active", true, ""},
        {"locked", false, "it is not interactable"},
        {"disabled", false, "its button is disabled"},
        {"inactive", false, "no active UI element has that name"},
        {"both", false, "it is not interactable"},
    };
    AppScriptHost host(
        engine(), [](float) {}, out_.path(), nullptr);
    for (const Case& c : cases) {
        // The reason starts empty for each case, so a successful lookup must leave it empty.
        std::string why;
        const std::optional<glm::vec2> at = host.FindPressable(c.name, why);
        EXPECT_EQ(at.has_value(), c.pressable) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

TEST_F(FindPressableTest, PressTextFindsTheFirstButtonThatReadsItAndRefusesAsPressDoes) {
    // Shop rows share one object name; each reads its title and its price on children of its own.
    kiln::ui::Button& emf = MakeButton("ShopButton", 0.6f, 0.7f);
    MakeLabel(emf.gameObject(), "Title", "EMF READER");
    MakeLabel(emf.gameObject(), "Price", "200");
    kiln::ui::Button& candle = MakeButton("ShopButton", 0.4f, 0.5f);
    MakeLabel(candle.gameObject(), "Title", "CANDLE");
    MakeLabel(candle.gameObject(), "Price", "200");
    // A row holding a button of its own: the inner button's text is the inner button's.
    kiln::ui::Button& row = MakeButton("Row", 0.1f, 0.3f);
    kiln::ui::Button& buy = MakeButton("BuyButton", 0.1f, 0.2f);
    // Without keeping the world position, the anchors now apply to the row: the row spans 0.1 to
    // 0.3 of the canvas, so the button spans 0.12 to 0.14. Its centre is at 0.13 and the row's at
    // 0.2, so the two can't be confused.
    buy.transform().SetParent(&row.transform(), false);
    MakeLabel(buy.gameObject(), "Text", "BUY");
    // Here the label's object is inactive, on the next line just its Text is disabled. The buttons
    // stay active, so it is the unseen text that must not match.
    MakeLabel(MakeButton("Sold", 0.75f, 0.8f).gameObject(), "Text", "SOLD").gameObject().SetActive(false);
    MakeLabel(MakeButton("Hidden", 0.8f, 0.85f).gameObject(), "Text", "HIDDEN").SetEnabled(false);
    kiln::ui::Button& locked = MakeButton("Locked", 0.85f, 0.9f);
    MakeLabel(locked.gameObject(), "Text", "LOCKED");
    locked.SetInteractable(false);
    kiln::ui::Button& off = MakeButton("Off", 0.9f, 0.95f);
    MakeLabel(off.gameObject(), "Text", "OFF");
    off.SetEnabled(false);
    RunFrames(1);

    AppScriptHost host(
        engine(), [](float) {}, out_.path(), nullptr);
    struct Case {
        std::string text;
        const kiln::ui::Button* pressed;
        std::string why;
    };
    // A refused button is still found by its text and gives its own reason, while "Candle" shows
    // that the match depends on case.
    const Case cases[] = {
        {"CANDLE", &candle, ""},
        {"EMF READER", &emf, ""},
        {"200", &emf, ""},  // the first row that reads it
        {"BUY", &buy, ""},
        {"LOCKED", nullptr, "it is not interactable"},
        {"OFF", nullptr, "its button is disabled"},
        {"SOLD", nullptr, "no active button reads that text"},
        {"HIDDEN", nullptr, "no active button reads that text"},
        {"Candle", nullptr, "no active button reads that text"},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<glm::vec2> at = host.FindPressableByText(c.text, why);
        EXPECT_EQ(why, c.why) << c.text;
        // This must stop the test on a mismatch, since the next step dereferences c.pressed
        // whenever a point was found.
        ASSERT_EQ(at.has_value(), c.pressed != nullptr) << c.text;
        if (at) {
            EXPECT_EQ(*at, CentreOf(*c.pressed)) << c.text;
        }
    }
    // If the rows had the same centre, the comparisons above would pass for the wrong row.
    EXPECT_NE(CentreOf(emf), CentreOf(candle));

    // A script's press-text goes through the finger and the event system like press.
    engine().Install(std::make_unique<kiln::TouchInput>());
    int emfClicks = 0;
    int candleClicks = 0;
    emf.onClick().AddPersistentListener([&emfClicks] { ++emfClicks; });
    candle.onClick().AddPersistentListener([&candleClicks] { ++candleClicks; });
    // This host's callback advances the real engine, which a press needs to reach the listeners;
    // the lookups above managed with an empty one.
    AppScriptHost running(
        engine(), [this](float frameTime) { engine().Frame(frameTime); }, out_.path(), nullptr);
    ScriptRunner runner(running, engine().log(), 1 / 60.0f);
    // The expected error is announced before the run that logs it. The log has no line number,
    // while failure() puts one in front.
    ExpectLog(kiln::LogKind::Error, "press-text OFF: its button is disabled");
    EXPECT_FALSE(runner.Run(ParseInputScript("press-text CANDLE\npress-text OFF\n")));
    EXPECT_EQ(runner.failure(), "line 2: press-text OFF: its button is disabled");
    // The first line took effect before the second one stopped the run.
    EXPECT_EQ(candleClicks, 1);
    EXPECT_EQ(emfClicks, 0);
}

}  // namespace
}  // namespace wispdeck
