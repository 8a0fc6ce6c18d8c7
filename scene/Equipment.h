#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace kiln {
class AudioSource;
class BoxCollider;
class Camera;
class Collider;
class Collision;
class Drawable;
class GameObject;
class ParticleSystem;
class RenderTexture;
class Rigidbody;
class Sprite;
class TextMesh;
class Transform;
namespace ui {
class AspectRatioFitter;
class RawImage;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class Controller;
class Flame;
class GhostInteraction;

// One piece of equipment: its kind is one of the bool flags, set by its template. Its handling (desk, hand,
// placing, physics, anchors, visibility) lives in Equipment.cpp, what each kind reads and shows in
// EquipmentReadings.cpp; Update runs both in one fixed order.
class Equipment : public kiln::Component {
public:
    kiln::Ref<kiln::Sprite> equipmentIcon;
    std::vector<kiln::Ref<kiln::Drawable>> renderers;
    kiln::Ref<kiln::GameObject> mySpawn;
    bool pickedUp = false;
    glm::vec3 startPos{0};
    glm::vec3 startRot{0};
    bool onDesk = false;

    bool clipboard = false;
    bool emf = false;
    bool motion = false;
    bool candle = false;
    bool lighter = false;
    bool compass = false;
    bool dowsing = false;
    bool bell = false;
    bool uv = false;
    bool liveCamera = false;

    kiln::Ref<kiln::AudioSource> myAudio;
    kiln::Ref<kiln::GameObject> dowsingRod1;
    kiln::Ref<kiln::GameObject> dowsingRod2;
    float timeTillDowse = 0;
    int dowseState = 0;
    kiln::Color emf1Color;
    kiln::Color emf2Color;
    kiln::Color emf3Color;
    kiln::Color emf4Color;
    kiln::Color emf5Color;
    kiln::Ref<kiln::Drawable> emf1Render;
    kiln::Ref<kiln::Drawable> emf2Render;
    kiln::Ref<kiln::Drawable> emf3Render;
    kiln::Ref<kiln::Drawable> emf4Render;
    kiln::Ref<kiln::Drawable> emf5Render;
    kiln::Ref<kiln::GameObject> uvBeam;
    kiln::Ref<kiln::Transform> compassNeedle;
    kiln::Ref<kiln::GameObject> lighterFlame;
    kiln::Ref<Flame> flame;
    bool flameLit = false;
    float emfLightsOn = 0;
    bool gravity = false;
    kiln::Ref<kiln::Rigidbody> rb;
    kiln::Ref<Controller> controlScript;
    std::vector<kiln::Ref<kiln::BoxCollider>> colliders;
    float timeTillSettle = 1;
    glm::vec3 placedOriginPosition{0};
    glm::vec3 placedOriginRotation{0};
    float timeTillCheck = 0;
    float emfAmount = 0;
    float windAmount = 0;
    float motionAmount = 0;
    kiln::Ref<GhostInteraction> lastGhostScript;
    kiln::Template mySoundPrefab;
    float cooldown = 0;
    kiln::Ref<kiln::GameObject> toolThrown;
    kiln::Ref<kiln::GameObject> toolLit;
    float timeToKeepLit = 0;
    float timeToKeepThrown = 0;
    kiln::Ref<kiln::GameObject> myTripod;
    float distToGround = 0;

    kiln::Ref<kiln::ui::RawImage> cameraImage;
    kiln::Ref<kiln::ui::RawImage> renderImage;
    kiln::Ref<kiln::ui::RawImage> detectionImage;
    kiln::Ref<kiln::Camera> myCam;
    kiln::Ref<kiln::Camera> myDetectionCam;
    kiln::Ref<kiln::RenderTexture> renderTexture;
    kiln::Ref<kiln::RenderTexture> detectionTexture;
    kiln::Ref<kiln::ui::AspectRatioFitter> imageFitter;
    kiln::Ref<kiln::ui::AspectRatioFitter> renderFitter;
    kiln::Ref<kiln::ui::AspectRatioFitter> detectionFitter;

    kiln::Ref<kiln::GameObject> tutorialDigitalTarget;
    kiln::Ref<kiln::GameObject> inkBottle;
    kiln::Ref<kiln::TextMesh> inkWriting;
    kiln::Ref<kiln::ParticleSystem> inkSpill;
    kiln::Ref<kiln::GameObject> inkContents;
    float inkTiltX = -90;
    kiln::Ref<kiln::GameObject> myAnchor;
    int noisesMade = 1;
    kiln::Ref<kiln::Camera> _camera;
    // Set by the off-hand bar while the item sits in one of its slots: parked out of the room, out of play.
    bool parked = false;
    // The restless area's chance of writing on an empty page is drawn here, not from the shared generator:
    // the areas and the EMF reader reseed that one every frame, which would repeat the same draw for a
    // whole second or minute instead of one in each physics step.
    kiln::Random inkRandom;

    // --- handling ------------------------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const kiln::Collision& collision) override;
    void OnCollisionStay(const kiln::Collision& collision) override;
    void OnTriggerEnter(kiln::Collider& other) override;
    void OnTriggerStay(kiln::Collider& other) override;

    // Hangs the item under a new anchored "Holder" at its world pose, replacing any earlier one.
    void CreateAnchor();
    void RemoveAnchor();
    // Back on its creation pose on the desk, following its spawn point again from the next frame.
    void ReturnToDesk();
    void SetCollision(bool active);
    // The item is the hub's held item.
    bool IsHeld() const;

    // Knocked off the desk: it clatters again and settles freely, except a motion sensor, which stays put.
    void ResetVariables();
    // Squared linear speed plus squared angular speed; 0 without a rigid body.
    float GetMovement() const;
    // The colour less `amount` on red, green and blue, opaque: how an unlit EMF light looks.
    static kiln::Color GetDarkerColor(kiln::Color color, float amount);

    // --- readings by kind: the steps of the per-frame routine each kind runs -----------------------------
    void UpdateLighterFlame();
    void UpdateClipboardBoo();
    void UpdateClipboardInk();
    void UpdateLiveCameraFeeds();
    void RunTenSecondChecks();
    void UpdateSoundOcclusion();
    void UpdateUvBeam();
    void ScanForMotion();
    void UpdateDowsing();
    void UpdateCompassNeedle();
    void UpdateCandleFlame();
    void UpdateEmfReader();
    void SetEMFLights();
    // The live camera's render targets and fitters, made once at creation.
    void PrepareLiveCamera();
    // What the readings hold that outlives the item: textures, the hub's count of lit candles.
    void ReleaseReadings();

private:
    // --- handling (Equipment.cpp) ------------------------------------------------------------------------
    // The per-frame routine's own steps, in the order Update runs them.
    void FollowSpawn();
    void SpinTutorialMarker();
    void RunTimers();
    void Settle();
    void HoldOnTripod();
    void SeatMotionSensor();
    void SnapToSurface();
    void UpdateVisibility();
    void SetRenderers(bool visible);
    // The live camera's three monitor pictures.
    void SetPictures(bool visible);

    // --- readings (EquipmentReadings*.cpp) ---------------------------------------------------------------
    // The main camera taken at creation, else the renderer's; null without either.
    kiln::Camera* ViewCamera() const;
    // The player's sound setting; on when there is no save to ask.
    bool SoundsOn() const;
};

}  // namespace wispdeck
