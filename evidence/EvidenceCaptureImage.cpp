#include <array>
#include <cstdint>
#include <span>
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

using Entry = EvidenceCapture::FocalEvidence;

// Halving the running sum leans the centre towards the latest pixels; it is what the stored captures hold,
// so it stays.
void CountPixel(Entry& entry, int x, int y) {
    entry.x = (x + entry.x) / 2;
    entry.y = (y + entry.y) / 2;
    ++entry.pixels;
}

bool IsBackground(kiln::Color c) {
    const float alpha = c.a - 1;
    return c.r * c.r + c.g * c.g + c.b * c.b + alpha * alpha < kBlackEpsilon;
}

// One pass over an image: each kind's entry is found once rather than by name for every pixel.
class Matcher {
public:
    Matcher(const EvidenceCapture& capture, std::vector<Entry>& entries) : entries_(entries) {
        // The colours as the materials hold them now: a key the scene changed is matched as changed.
        for (const KindField& field : kKinds) {
            if (const kiln::Material* material = (capture.*field.material).get()) {
                Key key{field.kind, material->color(), -1};
                for (std::size_t i = 0; i < entries.size() && key.entry < 0; ++i) {
                    if (entries[i].type == key.kind) {
                        key.entry = static_cast<int>(i);
                    }
                }
                keys_.push_back(key);
            }
        }
    }

    // The kinds, one bit each, whose key colour the pixel is near.
    std::uint32_t Matches(kiln::Color pixel) const {
        std::uint32_t matches = 0;
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            if (EvidenceCapture::ColorsAreClose(pixel, keys_[k].color, kKeyDistance)) {
                matches |= 1u << k;
            }
        }
        return matches;
    }

    void Count(std::uint32_t matches, int x, int y) {
        for (std::size_t k = 0; matches >> k != 0; ++k) {
            if ((matches >> k & 1u) != 0) {
                Add(keys_[k], x, y);
            }
        }
    }

private:
    struct Key {
        std::string_view kind;
        kiln::Color color;
        int entry;  // where the kind's entry is in the list; -1 until it has one
    };

    void Add(Key& key, int x, int y) {
        if (key.entry < 0) {
            EvidenceCapture::AddFocalEvidence(entries_, key.kind, x, y);
            key.entry = static_cast<int>(entries_.size()) - 1;
            return;
        }
        CountPixel(entries_[static_cast<std::size_t>(key.entry)], x, y);
    }

    std::vector<Entry>& entries_;
    std::vector<Key> keys_;
};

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
            CountPixel(entry, x, y);
            return;
        }
    }
    entries.emplace_back(std::string(type), x, y, 1, 0.0f);
}

void EvidenceCapture::Analyze(kiln::Texture2D& detection, std::vector<FocalEvidence>& entries) {
    analysisRunning = true;
    Matcher matcher(*this, entries);
    const int width = detection.width();
    // A flat-coloured picture repeats each colour over many pixels in a row, so the last colour's
    // matches are kept.
    if (detection.format() == kiln::TextureFormat::RGB24 && detection.isReadable()) {
        // The detection image's own bytes: mostly background, which is skipped without making a colour.
        const std::span<const std::uint8_t> bytes = detection.GetRawTextureData();
        std::uint32_t last = 0;
        std::uint32_t matches = 0;
        for (std::size_t at = 0, x = 0, y = 0; at + 2 < bytes.size(); at += 3) {
            const std::uint32_t rgb = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16;
            if (rgb != 0) {
                if (rgb != last) {
                    last = rgb;
                    matches = matcher.Matches(
                        {bytes[at] / 255.0f, bytes[at + 1] / 255.0f, bytes[at + 2] / 255.0f, 1});
                }
                matcher.Count(matches, static_cast<int>(x), static_cast<int>(y));
            }
            if (++x == static_cast<std::size_t>(width)) {
                x = 0;
                ++y;
            }
        }
    } else {
        const std::vector<kiln::Color> pixels = detection.GetPixels();
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (!IsBackground(pixels[i])) {
                matcher.Count(matcher.Matches(pixels[i]),
                              static_cast<int>(i % static_cast<std::size_t>(width)),
                              static_cast<int>(i / static_cast<std::size_t>(width)));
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
