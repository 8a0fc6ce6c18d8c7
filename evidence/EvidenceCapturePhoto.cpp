/*
 * Takes a still photo and stores it as one desk record. The detection camera renders first, so
 * that Capture can list the evidence kinds in view, and then the main camera renders the picture
 * itself. Picture bytes and evidence list go to the save manager together, and the save is written
 * last. The desk check, the error banner and the positioned sound below also serve the video.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "evidence/EvidenceCapture.h"
#include "phone/NotificationsOverlay.h"
#include "scene/Controller.h"
#include "state/SaveManager.h"

// The photo, and the checks and sounds every capture shares.

namespace wispdeck {

namespace {

// Far above 1 so that the overlay stays fully white for a moment before it fades.
constexpr float kFlashStrength = 100;

}  // namespace

// A missing save counts as not full, so callers must check the save separately, as TakePhoto does.
bool EvidenceCapture::DeskIsFull() const {
    const SaveManager* save = saveScript.get();
    return save != nullptr &&
           static_cast<long long>(save->gameData.deskEvidence.size()) >= save->gameData.deskSlots;
}

void EvidenceCapture::ShowError(const std::string& text) const {
    if (const Controller* hub = controlScript.get()) {
        if (NotificationsOverlay* overlay = hub->popupScript.get()) {
            overlay->DisplayError(text);
            return;
        }
    }
    log().Warning("EvidenceCapture: {} (no banner to show it on)", text);
}

void EvidenceCapture::PlayAtCapture(const kiln::Template& sound) {
    if (sound) {
        engine().Instantiate(sound, transform().position(), transform().rotation());
    }
}

void EvidenceCapture::TakePhoto() {
    if (analysisRunning) {
        return;
    }
    if (DeskIsFull()) {
        ShowError("DESK IS FULL");
        return;
    }
    kiln::Camera* detection = detectionCam.get();
    kiln::Camera* main = mainCam.get();
    SaveManager* save = saveScript.get();
    if (detection == nullptr || main == nullptr || save == nullptr) {
        log().Error("EvidenceCapture: a photo needs the main camera, the detection camera and the save");
        return;
    }
    photoEvidences.clear();
    detection->SetCullingMask(photoDetectionSettings);
    // The returned image is not kept because Analyze has already destroyed it; if this render
    // fails, the list stays empty and the photo is still taken.
    Capture(*detection, "photoDetect", 1, &photoEvidences);
    main->SetCullingMask(photoSettings);
    kiln::Ref<kiln::Texture2D> photo = Capture(*main, "photoImage", kPhotoHeight);
    // Restored before the null check, so a failed capture also leaves the main camera with its
    // usual mask.
    main->SetCullingMask(mainSettings);
    if (!photo) {
        photoEvidences.clear();
        return;
    }
    if (kiln::Material* flash = cameraFlash.get()) {
        kiln::Color color = flash->color();
        color.a = kFlashStrength;
        flash->SetColor(color);
    }
    // This only views the texture's memory, so the bytes are copied into the record before the
    // texture is destroyed.
    const auto raw = photo->GetRawTextureData();
    save->AddEvidenceToDesk(photo->width(), photo->height(),
                            std::vector<std::uint8_t>(raw.begin(), raw.end()), {}, {}, "photo",
                            photoEvidences, {});
    engine().Destroy(*photo);
    photoEvidences.clear();
    PlayAtCapture(cameraSound);
    cameraButtonHideTimer = 1;
    save->WriteFile();
}

}  // namespace wispdeck
