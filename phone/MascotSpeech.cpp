/*
 * Types a line into a text one character at a time while the mouth cycles and the picture bobs.
 * Awake() copies the line, OnEnable() restarts the typing, and Update() runs the typing timer,
 * then the bob and the mouth.
 */
#include "phone/MascotSpeech.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wispdeck {

void MascotSpeech::Awake() {
    speech = line_;
    Append(0);
}

void MascotSpeech::OnEnable() {
    currentSpeech = 0;
    // Clearing first removes what Awake() or an earlier showing typed, so the first character is
    // not doubled.
    if (kiln::ui::Text* text = speechText.get()) {
        text->SetText("");
    }
    Append(0);
}

void MascotSpeech::Update() {
    const float deltaTime = engine().time().deltaTime();
    timeTillTextAdd -= deltaTime;
    if (timeTillTextAdd < 0) {
        // Reset rather than topped up, so a slow frame still types one character.
        timeTillTextAdd = kCharacterSeconds;
        currentSpeech += 1;
        glimmetSprite = (glimmetSprite + 1) % 4;
        if (static_cast<std::size_t>(currentSpeech) < speech.size()) {
            Append(static_cast<std::size_t>(currentSpeech));
        } else {
            glimmetSprite = 0;
            // Held at the length once the line is done, so the index stops growing while the mouth
            // rests on frame 0.
            currentSpeech = static_cast<std::int32_t>(speech.size());
        }
    }
    Bob(deltaTime);
    ShowMouth();
}

void MascotSpeech::Append(std::size_t index) {
    kiln::ui::Text* text = speechText.get();
    if (text == nullptr || index >= speech.size()) {
        return;
    }
    text->SetText(text->text() + speech[index]);
}

void MascotSpeech::Bob(float deltaTime) {
    if (goingUp) {
        spriteOffset += deltaTime;
        if (spriteOffset > 1) {
            goingUp = false;
        }
    } else {
        spriteOffset -= deltaTime;
        if (spriteOffset < -1) {
            goingUp = true;
        }
    }
    kiln::ui::Image* mascot = glimmetRender.get();
    if (mascot == nullptr) {
        return;
    }
    kiln::Transform& pose = mascot->transform();
    glm::vec3 position = pose.localPosition();
    // The phase moves 1 a second between -1 and 1, so the picture travels about 10 units either
    // way, two seconds per sweep.
    position.y = spriteOffset * 10;
    pose.SetLocalPosition(position);
}

void MascotSpeech::ShowMouth() {
    kiln::ui::Image* mascot = glimmetRender.get();
    if (mascot == nullptr) {
        return;
    }
    const kiln::Ref<kiln::ui::Sprite>* frames[] = {&glimmet1, &glimmet2, &glimmet3, &glimmet4};
    mascot->SetSprite(*frames[glimmetSprite & 3]);
}

}  // namespace wispdeck
