/*
 * Runs the phone around one string, currentMenu: SetCurrentMenu() and Close() write it, and
 * Update() turns it each frame into which screens, buttons and panels are active, so changing the
 * id is enough to switch screens. The same frame step counts the shown money and experience
 * towards the saved totals; the texts, the fill bar and the level-up banner follow these counted
 * values, not the save. SendZoomers() works off the two counters of reward icons still owed. The
 * hub behind controlScript and its save may be absent, and steps that need them are skipped or
 * fall back to defaults.
 */
#include "phone/MainUI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "phone/AppsAnimator.h"
#include "phone/IncreaseZoomer.h"
#include "phone/LevelUp.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/SoundEffect.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

namespace {

bool OneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Called every frame for most objects, so it touches the object only when its state really
// changes. An unset reference is ignored.
void Show(const kiln::Ref<kiln::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

// Moves a rate * dt share of the remaining way, clamped so that a long frame cannot overshoot. At
// rate 5 and dt 0.02, going from 1 towards 0.5 gives 0.95.
float Ease(float value, float target, float rate, float dt) {
    return value + (target - value) * kiln::Clamp01(rate * dt);
}

}  // namespace

void MainUI::SetCurrentMenu(std::string menu) {
    prevMenu = currentMenu;
    Controller* hub = controlScript.get();
    // "default" survives this check only with a hub whose desk is placed, which is why the branch
    // below can use hub without a null check.
    if (menu == "default" && (hub == nullptr || !hub->toolDeskSpawned)) {
        menu = "none";
    }
    // Going back to "default" ends a running evidence pick: both selections are dropped and both
    // permissions return to true. A "default" that was turned into "none" above skips this, sound
    // included.
    if (currentMenu != "none" && menu == "default") {
        Spawn(closeSound);
        hub->selectQuestItems.clear();
        hub->selectedEvidences.clear();
        hub->deskSelectAllowed = true;
        hub->archiveSelectAllowed = true;
    }
    currentMenu = std::move(menu);
    // An id in neither list, such as "help" or "daily", changes the screen silently.
    if (currentMenu == "apps" || OneOf(currentMenu, {"shop", "messages", "analyze", "stash", "settings"})) {
        Spawn(openSound);
    } else if (OneOf(currentMenu, {"camera", "video", "sound"})) {
        Spawn(cameraSound);
    }
}

// Writes currentMenu directly instead of going through SetCurrentMenu(), so the close sound plays
// once. If this leaves "default" without a placed desk, the next Update() turns it into "none".
void MainUI::Close() {
    Spawn(closeSound);
    prevMenu = "default";
    Controller* hub = controlScript.get();
    // Closing the stash during a pick returns to the screen the permissions point to: "analyze"
    // when archive picking is off, "messages" when both kinds are allowed. The permissions must be
    // read before they are reset below.
    if (hub != nullptr && !hub->selectQuestItems.empty() && currentMenu == "stash") {
        if (!hub->archiveSelectAllowed) {
            hub->selectedEvidences = {};
            hub->selectQuestItems = {};
            currentMenu = "analyze";
        }
        if (hub->archiveSelectAllowed && hub->deskSelectAllowed) {
            currentMenu = "messages";
        }
        hub->selectQuestItems.clear();
        hub->deskSelectAllowed = true;
        hub->archiveSelectAllowed = true;
        return;
    }
    // Closing a playback during a pick goes back to the stash and keeps the selection, so picking
    // can continue.
    if (hub != nullptr && !hub->selectQuestItems.empty() &&
        OneOf(currentMenu, {"playbackphoto", "playbackvideo", "playbacksound"})) {
        currentMenu = "stash";
        return;
    }
    // prevMenu was overwritten at the top, so this is "default" whatever screen was open before.
    currentMenu = prevMenu;
}

void MainUI::RetryConnect() {
    TimeManager::SetTime();
}

// Compared with the names of the icon objects, not with screen ids: "quest" and "setting" have no
// entry in ScreensById().
bool MainUI::IsDefault(const std::string& name) {
    return OneOf(name, {"camera", "analyze", "quest", "stash", "shop", "setting", "skins"});
}

void MainUI::UpdateApps() {
    if (!appsHolder) {
        return;
    }
    Controller* hub = controlScript.get();
    SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
    // Without a save only the built-in icons stay visible, since nothing can be looked up as
    // bought.
    for (kiln::Transform* icon : appsHolder->transform().children()) {
        const std::string& name = icon->gameObject().name();
        icon->gameObject().SetActive(IsDefault(name) || (save != nullptr && save->CheckIfBought(name)));
    }
}

std::map<std::string, kiln::Ref<kiln::GameObject>> MainUI::ScreensById() const {
    return {{"camera", cameraUI},
            {"video", videoUI},
            {"sound", soundUI},
            {"stash", stashUI},
            {"messages", messagesUI},
            {"analyze", analyzeUI},
            {"shop", shopUI},
            {"skins", skinsUI},
            {"help", helpUI},
            {"tutorial-ask", tutorialAskUI},
            {"daily", dailyUI},
            {"playbackphoto", playbackPhotoObject},
            {"playbackvideo", playbackVideoObject},
            {"playbacksound", playbackSoundObject},
            {"settings", settingsUI},
            {"audio", audioUI},
            {"qualitysettings", qualitySettingsUI},
            {"gamesettings", gameSettingsUI},
            {"debug", debugUI},
            {"support", supportUI},
            {"socials", socialsUI},
            {"credits", creditsUI},
            {"policies", policiesUI},
            {"review", reviewUI}};
}

void MainUI::Spawn(const kiln::Template& sound) {
    if (!sound) {
        return;
    }
    // With no camera the sound gets the identity rotation; glm's quaternion constructor takes w
    // first.
    const kiln::Camera* camera = _camera.get();
    SoundEffect::SpawnAtMainCamera(
        engine(), sound, camera == nullptr ? glm::quat(1, 0, 0, 0) : camera->transform().rotation());
}

void MainUI::Start() {
    if (auto* renderer = engine().FindService<kiln::Renderer>()) {
        _camera = renderer->mainCamera();
    }
    const kiln::Screen& screen = engine().screen();
    // The height lost to screen cutouts, measured once here. A 2400 pixel screen with a safe
    // height of 2300 gives 100, and UpdateHeadsUp() shifts the info block down by that much.
    notched = screen.height() - static_cast<std::int32_t>(kiln::RoundHalfToEven(screen.safeArea().height));
}

void MainUI::Update() {
    Controller* hub = controlScript.get();
    const bool placed = hub != nullptr && hub->toolDeskSpawned;
    const bool placing = hub != nullptr && hub->placingToolDesk && !hub->toolDeskSpawned;
    // Catches the desk going away while the phone is at "default". It runs before any Show() call
    // so that the whole frame agrees on one id.
    if (currentMenu == "default" && !placed) {
        currentMenu = "none";
    }
    Show(placingUI, placing);
    SendZoomers();
    // Must stay ahead of UpdateHeadsUp(), which prints the values counted here.
    CountUp();
    UpdateButtons();
    Show(offhandUI, currentMenu == "default" && !Tutorial::inTutorial);
    UpdateTripodButton();
    UpdateHeadsUp();
    Show(placeUI, currentMenu == "none" && !placing);
    if (currentMenu == "default") {
        const bool holding = hub != nullptr && static_cast<bool>(hub->heldEquipment);
        Show(defaultUI, !holding);
        // Repeated every frame at "default" with empty hands, so a selection cannot outlive the
        // screens it was made on.
        if (!holding && hub != nullptr) {
            hub->selectedEvidences = {};
            hub->selectQuestItems = {};
        }
    } else {
        Show(defaultUI, false);
    }
    UpdateScreens();
}

void MainUI::SendZoomers() {
    timeTillNextZoomer -= engine().time().deltaTime();
    if (timeTillNextZoomer > 0) {
        return;
    }
    // The timer is set anew rather than topped up, so one Update() sends at most one icon of each
    // kind, however long the frame was.
    timeTillNextZoomer = kZoomerSpacing;
    const auto send = [this](std::int32_t& needed, bool experience, const kiln::Ref<kiln::GameObject>& goal) {
        // Without a template the counter is left alone, so the icons stay owed.
        if (needed < 1 || !zoomer) {
            return;
        }
        --needed;
        kiln::GameObject& made = engine().Instantiate(zoomer, transform());
        made.transform().SetPosition({zoomerStart.x, zoomerStart.y, 0});
        if (auto* icon = made.GetComponent<IncreaseZoomer>()) {
            if (icon->render) {
                icon->render->SetSprite(experience ? icon->xpSprite : icon->moneySprite);
            }
            if (goal) {
                icon->goPos = goal->transform().position();
            }
        }
    };
    send(zoomerXpNeeded, true, levelObject);
    send(zoomerMoneyNeeded, false, moneyObject);
}

void MainUI::CountUp() {
    Controller* hub = controlScript.get();
    SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
    if (save == nullptr) {
        return;
    }
    const GameData& game = save->gameData;
    // -1 marks values not loaded yet. The first frame with a save adopts its totals directly, so
    // the display does not count up from zero and no banner appears for levels already held.
    if (displayMoney == -1) {
        displayMoney = static_cast<float>(game.money);
        displayExperience = static_cast<float>(game.experience);
        prevExp = game.experience;
        prevLevel = save->GetPlayerLevel(prevExp);
    }
    // Compares the value counted in the previous frame, so the banner appears when the shown
    // number crosses a level, not when the save does. If a level began at 100, a count going from
    // 98 to 103 would trigger it on the next frame. Several levels crossed in one step give a
    // single banner, for the last of them.
    if (displayExperience != static_cast<float>(prevExp)) {
        prevExp = static_cast<std::int32_t>(displayExperience);
        if (const int level = save->GetPlayerLevel(prevExp); level != prevLevel) {
            prevLevel = level;
            if (levelScript) {
                levelScript->levelUp(prevLevel);
            }
        }
    }
    // 300 units a second: a frame of 0.02 s moves each value by up to 6, and MoveTowards stops at
    // the saved total. Spending counts down the same way.
    const float step = kCountRate * engine().time().deltaTime();
    displayMoney = kiln::MoveTowards(displayMoney, static_cast<float>(game.money), step);
    displayExperience = kiln::MoveTowards(displayExperience, static_cast<float>(game.experience), step);
}

void MainUI::UpdateButtons() {
    const bool valid = TimeManager::validTime;
    Show(timeErrorText, !valid && currentMenu == "apps");
    Show(timeErrorButton, !valid && currentMenu == "apps");
    for (const auto& button : {analysisButton, messageButton}) {
        if (button) {
            button->SetEnabled(valid);
        }
    }
    Controller* hub = controlScript.get();
    const bool placed = hub != nullptr && hub->toolDeskSpawned;
    for (const auto& button : {photoButton, videoButton, soundButton}) {
        if (button) {
            button->SetEnabled(placed);
        }
    }
}

void MainUI::UpdateTripodButton() {
    Controller* hub = controlScript.get();
    if (!tripodRect || hub == nullptr) {
        return;
    }
    const float dt = engine().time().deltaTime();
    const Equipment* held = hub->heldEquipment.get();
    const bool mountable = held != nullptr && (held->liveCamera || held->uv);
    // The button slides by its pivot while x stays pinned at 0. A pivot of 1.1 puts the whole
    // rectangle left of the screen edge; 0.1 leaves nine tenths of its width in view.
    const glm::vec2 target = mountable ? glm::vec2(0.1f, 0.5f) : glm::vec2(1.1f, 0.5f);
    const glm::vec2 pivot = tripodRect->pivot();
    const float t = kiln::Clamp01(10 * dt);
    tripodRect->SetPivot(pivot + (target - pivot) * t);
    const glm::vec3 at = tripodRect->position();
    tripodRect->SetPosition({0, at.y, at.z});
    if (auto* image = tripodRect->gameObject().GetComponent<kiln::ui::Image>()) {
        // Only the tint tells whether mounting is possible right now; the slide depends on the
        // held item alone.
        image->SetColor(hub->canTripod ? kiln::Color{1, 1, 1, 1} : kiln::Color{0.5f, 0.5f, 0.5f, 1});
    }
}

void MainUI::UpdateHeadsUp() {
    const float dt = engine().time().deltaTime();
    if (appsPanel) {
        const float target = OneOf(currentMenu, {"camera", "video", "default", "none"}) ? 0.0f : 0.5f;
        kiln::Color color = appsPanel->color();
        color.a = Ease(color.a, target, 15, dt);
        appsPanel->SetColor(color);
    }
    const bool hidden = OneOf(currentMenu, {"camera", "video", "sound", "stash"});
    Show(levelObject, !hidden);
    Show(moneyObject, !hidden);
    Controller* hub = controlScript.get();
    SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
    if (infoObject) {
        // The scale is left as it is while the level and money are hidden, and easing resumes from
        // there.
        if (!hidden) {
            const float target = OneOf(currentMenu, {"default", "none"}) ? 1.0f : 0.5f;
            const bool animate = save == nullptr || save->settingData.uiAnimation;
            const float scale =
                animate ? Ease(infoObject->transform().localScale().x, target, 5, dt) : target;
            infoObject->transform().SetLocalScale({scale, scale, scale});
        }
        if (auto* rect = dynamic_cast<kiln::RectTransform*>(&infoObject->transform())) {
            rect->SetAnchoredPosition({0, static_cast<float>(-notched)});
        }
    }
    if (save == nullptr) {
        return;
    }
    // The counted values carry fractions, so they are cut to whole numbers before being shown or
    // looked up.
    const int experience = static_cast<int>(displayExperience);
    const int within = save->GetPlayerSubExperience(experience);
    const int span = save->GetPlayerNextLevel(experience);
    if (moneyText) {
        moneyText->SetText("$" + std::to_string(static_cast<std::int64_t>(displayMoney)));
    }
    if (experienceText) {
        experienceText->SetText("Exp: " + std::to_string(within) + "/" + std::to_string(span));
    }
    if (levelText) {
        levelText->SetText(std::to_string(save->GetPlayerLevel(experience)));
    }
    if (experienceFill) {
        // Both sides are cast first: 50 of 200 gives 0.25, where integer division would give 0.
        experienceFill->SetFillAmount(static_cast<float>(within) / static_cast<float>(span));
    }
}

void MainUI::UpdateScreens() {
    // Ids without an entry, such as "default", "none" and "apps", match nothing here and so hide
    // every listed screen.
    for (const auto& [id, screen] : ScreensById()) {
        Show(screen, currentMenu == id);
    }
    // Has to come before SetOpen() below: the icons are refreshed while the drawer still reports
    // closed, and not on every frame it is open.
    if (appsAnimator && currentMenu == "apps" && !appsAnimator->IsOpen()) {
        UpdateApps();
    }
    Show(appsClose, currentMenu == "apps");
    if (appsAnimator) {
        Controller* hub = controlScript.get();
        SaveManager* save = hub == nullptr ? nullptr : hub->saveScript.get();
        const bool animate = save == nullptr || save->settingData.uiAnimation;
        appsAnimator->SetOpen(currentMenu == "apps", !animate);
    }
}

}  // namespace wispdeck
