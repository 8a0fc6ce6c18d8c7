#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace wispdeck {

// The help mascot speaking one line: the line is typed a character every 0.1 s while the mouth cycles
// through its four frames, and the mascot bobs up and down. Each showing types the line again; the bob
// carries on where it was.
class MascotSpeech : public kiln::Component {
public:
    static constexpr float kCharacterSeconds = 0.1f;

    kiln::Ref<kiln::ui::Image> glimmetRender;
    kiln::Ref<kiln::ui::Sprite> glimmet1;
    kiln::Ref<kiln::ui::Sprite> glimmet2;
    kiln::Ref<kiln::ui::Sprite> glimmet3;
    kiln::Ref<kiln::ui::Sprite> glimmet4;
    std::int32_t glimmetSprite = 0;  // the mouth frame shown, 0 to 3
    float spriteOffset = 0;          // bobbing phase, about -1 to 1
    bool goingUp = false;
    float timeTillTextAdd = 0;
    kiln::Ref<kiln::ui::Text> speechText;
    std::int32_t currentSpeech = 0;  // index of the last character shown
    std::string speech;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    explicit MascotSpeech(std::string line) : line_(std::move(line)) {}

private:
    void Append(std::size_t index);
    void Bob(float deltaTime);
    void ShowMouth();

    std::string line_;
};

}  // namespace wispdeck
