#pragma once

namespace kiln {
class Camera;
class Engine;
class GameObject;
class Scene;
}  // namespace kiln

namespace wispdeck {

class Controller;
class MainUI;
class NotificationsOverlay;
class ScannerOverlay;
struct PhoneScreenRefs;

// The pieces the game scene's builder puts together, each in the file of its concern.

// The AR view: the camera with the item holder, meshing, planes, the light and the screen markers.
kiln::Camera& BuildArView(kiln::Engine& engine, Controller& hub);
// The plain views under the phone's screens: "none", "default", the placing controls, the off-hand bar
// and the tripod button.
void BuildViews(kiln::GameObject& canvas, MainUI& shell, const PhoneScreenRefs& refs);
// The app drawer with the icons of the always-present apps and the missing-time notice.
void BuildDrawer(kiln::GameObject& canvas, MainUI& shell, const PhoneScreenRefs& refs);
// One object per screen id: the screens that have a builder get theirs, the rest a title and a close
// control.
void BuildScreens(kiln::Scene& scene, kiln::GameObject& canvas, MainUI& shell, const PhoneScreenRefs& refs);
// Money, level and experience at the top, pushed below the display cut-out by the shell.
void BuildHeadsUp(kiln::GameObject& canvas, MainUI& shell);
void BuildLevelBanner(kiln::GameObject& canvas, MainUI& shell);
NotificationsOverlay& BuildBanners(kiln::GameObject& canvas);
// The scanning animation over the camera view, under everything else of the phone.
ScannerOverlay& BuildScannerOverlay(kiln::GameObject& canvas);

}  // namespace wispdeck
