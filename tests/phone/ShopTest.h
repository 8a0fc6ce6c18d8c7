#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "phone/NotificationsOverlay.h"
#include "tests/phone/PhoneTest.h"

namespace wispdeck::testing {

// The phone fixture with the interface, an error banner and a hidden screen object under which a shop
// or skin-picker component gets its content and texts, as the scene builders wire them.
class ShopTest : public PhoneTest {
protected:
    ShopTest() {
        engine().Install(std::make_unique<kiln::ui::UiSystem>(engine()));
        kiln::GameObject& banner = engine().CreateUiObject("ErrorBanner");
        overlay = &banner.AddComponent<NotificationsOverlay>();
        overlay->errorText = Text(banner, "errorText");
    }

    kiln::GameObject& UiChild(kiln::GameObject& parent, std::string name) {
        kiln::GameObject& object = engine().CreateUiObject(std::move(name));
        object.transform().SetParent(&parent.transform(), false);
        return object;
    }
    kiln::ui::Text& Text(kiln::GameObject& parent, std::string name) {
        return UiChild(parent, std::move(name)).AddComponent<kiln::ui::Text>();
    }
    kiln::GameObject& Screen(std::string name) {
        kiln::GameObject& screen = engine().CreateUiObject(std::move(name));
        screen.SetActive(false);
        return screen;
    }
    // The live components of type T under `content`, in row order.
    template <class T>
    std::vector<T*> Rows(kiln::GameObject& content) {
        std::vector<T*> rows;
        for (kiln::Transform* child : content.transform().children()) {
            if (!child->gameObject().markedForDestroy()) {
                rows.push_back(child->gameObject().GetComponent<T>());
            }
        }
        return rows;
    }
    float ContentHeight(kiln::GameObject& content) {
        return dynamic_cast<kiln::RectTransform&>(content.transform()).sizeDelta().y;
    }
    std::string ErrorShown() const { return overlay->errorText->text(); }

    NotificationsOverlay* overlay = nullptr;
};

}  // namespace wispdeck::testing
