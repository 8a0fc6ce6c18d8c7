#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class GameObject;
class RectTransform;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class Controller;
class MainUI;
class SaveManager;

// The messages app: the buyers' requests and the open one's evidence slots. The list comes with the
// requests.
class MessagesUI : public kiln::Component {
public:
    kiln::Ref<Controller> controlScript;
    kiln::Template messageButton;
    kiln::Template evidenceButton;
    kiln::Ref<kiln::GameObject> messageContent;
    kiln::Ref<kiln::GameObject> evidenceContent;
    kiln::Ref<kiln::RectTransform> messageContentRect;
    kiln::Ref<kiln::RectTransform> evidenceContentRect;
    kiln::Ref<SaveManager> saveScript;
    std::string openMessage;  // the open request's id; empty when none is open
    kiln::Ref<kiln::ui::Text> messageText;
    kiln::Ref<MainUI> uiScript;
    kiln::Ref<kiln::Sprite> enableUploadSprite;
    kiln::Ref<kiln::Sprite> disableUploadSprite;
    kiln::Ref<kiln::ui::Button> uploadButton;
    kiln::Ref<kiln::ui::Image> uploadImage;
    kiln::Template rewardSound;
};

}  // namespace wispdeck
