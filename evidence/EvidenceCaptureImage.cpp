#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RectInt.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "evidence/EvidenceCapture.h"

// Rendering one camera into an image and finding the evidence kinds in a key-colour image.

namespace wispdeck {

namespace {

using KeyField = kiln::Ref<kiln::Material> EvidenceCapture::*;

struct KindField {
    std::string_view kind;
    KeyField material;
};

// Matching order: a pixel near several key colours is counted for each, and entries appear in the order
// their kinds are first seen, so the order is part of what a capture stores.
constexpr std::array<KindField, 14> kKinds = {{
    {"handprint", &EvidenceCapture::handprintMat},
    {"ghostorb", &EvidenceCapture::ghostorbMat},
    {"ghosttrail", &EvidenceCapture::ghosttrailMat},
    {"ghostbody", &EvidenceCapture::ghostbodyMat},
    {"ghostfoot", &EvidenceCapture::ghostfootMat},
    {"ghosthand", &EvidenceCapture::ghosthandMat},
    {"ghosthead", &EvidenceCapture::ghostheadMat},
    {"candle", &EvidenceCapture::candleMat},
    {"clipboard", &EvidenceCapture::clipboardMat},
    {"compass", &EvidenceCapture::compassMat},
    {"dowsing", &EvidenceCapture::dowsingMat},
    {"emf", &EvidenceCapture::emfMat},
    {"motion", &EvidenceCapture::motionMat},
    {"thrown", &EvidenceCapture::thrownMat},
}};

constexpr float kKeyDistance = 0.01f;
constexpr float kBlackEpsilon = 1e-10f;
constexpr int kDetectionDepthBits = 32;
constexpr int kPictureDepthBits = 24;

struct Key {
    std::string_view kind;
    kiln::Color color;
};

bool IsBackground(kiln::Color c) {
    const float alpha = c.a - 1;
    return c.r * c.r + c.g * c.g + c.b * c.b + alpha * alpha < kBlackEpsilon;
}

}  // namespace

bool EvidenceCapture::ColorsAreClose(kiln::Color a, kiln::Color z, float threshold) {
    const float r = a.r - z.r;
    const float g = a.g - z.g;
    const float b = a.b - z.b;
    return r * r + g * g + b * b <= threshold * threshold;
}

void EvidenceCapture::AddFocalEvidence(std::vector<FocalEvidence>& entries, std::string_view type, int x,
                                       int y) {
    for (FocalEvidence& entry : entries) {
        if (entry.type == type) {
            // Halving the running sum leans the centre towards the latest pixels; it is what the stored
            // captures hold, so it stays.
            entry.x = (x + entry.x) / 2;
            entry.y = (y + entry.y) / 2;
            ++entry.pixels;
            return;
        }
    }
    entries.emplace_back(std::string(type), x, y, 1, 0.0f);
}

void EvidenceCapture::Analyze(kiln::Texture2D& detection, std::vector<FocalEvidence>& entries) {
    analysisRunning = true;
    // The colours as the materials hold them now: a key colour changed by the scene is matched as changed.
    std::vector<Key> keys;
    keys.reserve(kKinds.size());
    for (const KindField& field : kKinds) {
        if (const kiln::Material* material = (this->*field.material).get()) {
            keys.push_back(Key{field.kind, material->color()});
        }
    }
    const std::vector<kiln::Color> pixels = detection.GetPixels();
    const int width = detection.width();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const kiln::Color pixel = pixels[i];
        if (IsBackground(pixel)) {
            continue;
        }
        const int x = static_cast<int>(i % static_cast<std::size_t>(width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(width));
        for (const Key& key : keys) {
            if (ColorsAreClose(pixel, key.color, kKeyDistance)) {
                AddFocalEvidence(entries, key.kind, x, y);
            }
        }
    }
    engine().Destroy(detection);
    analysisRunning = false;
}

std::pair<int, int> EvidenceCapture::PictureSize(int sizeMulti) const {
    const kiln::Camera* detection = detectionCam.get();
    const kiln::Camera* main = mainCam.get();
    if (detection == nullptr || main == nullptr || detection->pixelHeight() <= 0) {
        return {0, 0};
    }
    // In whole numbers: a float scale of 512 / height can round a 512-pixel side down to 508.
    const std::int64_t quarter = std::int64_t{4} * detection->pixelHeight();
    const auto side = [&](int pixels) {
        return static_cast<int>(std::int64_t{pixels} * sizeMulti / quarter * 4);
    };
    return {side(main->pixelWidth()), side(main->pixelHeight())};
}

void EvidenceCapture::FollowMainCamera() {
    kiln::Camera* detection = detectionCam.get();
    const kiln::Camera* main = mainCam.get();
    if (detection == nullptr || main == nullptr || detection == main) {
        return;
    }
    detection->transform().SetPositionAndRotation(main->transform().position(), main->transform().rotation());
    detection->SetFieldOfView(main->fieldOfView());
    detection->SetNearClipPlane(main->nearClipPlane());
    detection->SetFarClipPlane(main->farClipPlane());
}

kiln::Ref<kiln::Texture2D> EvidenceCapture::Capture(kiln::Camera& useCam, std::string_view fileName,
                                                    int sizeMulti, std::vector<FocalEvidence>* entries) {
    const bool detect = fileName.find("Detect") != std::string_view::npos;
    int width = kDetectionSize * sizeMulti;
    int height = width;
    if (!detect) {
        std::tie(width, height) = PictureSize(sizeMulti);
    }
    auto* renderer = engine().FindService<kiln::Renderer>();
    if (renderer == nullptr || width <= 0 || height <= 0 || width > kiln::Texture::kMaxSize ||
        height > kiln::Texture::kMaxSize) {
        log().Error("EvidenceCapture: no {} can be made at {} x {}", fileName, width, height);
        return nullptr;
    }
    if (detect) {
        FollowMainCamera();
        // Black is what the matching skips; the camera's own default is a transparent blue that would
        // read as a colour, so the capture sets it every time rather than trust the scene.
        useCam.SetClearFlags(kiln::CameraClearFlags::SolidColor);
        useCam.SetBackgroundColor(kiln::Color::Black());
    }
    kiln::Ref<kiln::RenderTexture> target = engine().CreateAsset<kiln::RenderTexture>(
        engine(), width, height, detect ? kDetectionDepthBits : kPictureDepthBits);
    useCam.SetTargetTexture(target);
    renderer->PushActiveTarget(target.get());
    useCam.Render();
    kiln::Ref<kiln::Texture2D> image = engine().CreateAsset<kiln::Texture2D>(
        engine(), width, height, detect ? kiln::TextureFormat::RGB24 : kiln::TextureFormat::RGB565);
    renderer->ReadPixels(*image, kiln::RectInt{0, 0, width, height}, 0, 0);
    image->Apply();
    if (detect && entries != nullptr) {
        Analyze(*image, *entries);
    }
    useCam.SetTargetTexture(nullptr);
    renderer->PopActiveTarget();
    target->Release();
    engine().Destroy(*target);
    return image;
}

}  // namespace wispdeck
