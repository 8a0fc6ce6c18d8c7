#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AppScriptHost.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

class FindPressableTest : public kiln::testing::KilnTest {
protected:
    FindPressableTest() {
        engine().Install(std::make_unique<kiln::ui::UiSystem>(engine()));
        canvas_ = &engine().CreateUiObject("Canvas");
        canvas_->AddComponent<kiln::ui::Canvas>();
    }

    kiln::ui::Button& MakeButton(const std::string& name) {
        kiln::GameObject& object = engine().CreateUiObject(name);
        object.transform().SetParent(&canvas_->transform(), false);
        auto& rect = dynamic_cast<kiln::RectTransform&>(object.transform());
        rect.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
        rect.SetSizeDelta({0, 0});
        object.AddComponent<kiln::ui::Image>();
        return object.AddComponent<kiln::ui::Button>();
    }

    kiln::GameObject* canvas_ = nullptr;
    kiln::testing::TempFolder out_;
};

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
        std::string why;
        const std::optional<glm::vec2> at = host.FindPressable(c.name, why);
        EXPECT_EQ(at.has_value(), c.pressable) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
}

}  // namespace
}  // namespace wispdeck
