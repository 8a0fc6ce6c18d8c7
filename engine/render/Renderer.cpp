/*
 * Draws the scene's cameras into the screen, a scaled view or their own textures. Render prepares
 * the buffers, lets each drawable prepare its frame, draws the cameras in depth order, stretches a
 * scaled view and then runs the overlays. For each camera, DrawCamera clears, collects commands,
 * sets up light and shadow, sorts, prepares vertices on the queue's workers and fills the result.
 * The lists commands_ and prepared_ are reused from one camera to the next, so cameras must be
 * drawn one at a time.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageOps.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RasterQueue.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Texture2D.h"
#include "engine/render/detail/ShadowPass.h"

namespace kiln {
namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;
// Queues above this draw back to front after everything else.
constexpr int kLastOpaqueQueue = 2500;

// Keeps the list sorted by sequence, which the binary search relies on, so the order does not
// depend on when items were registered. Adding an item twice has no effect.
template <class T>
void InsertByCreation(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) != list.end()) {
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), item.sequence(),
                               [](const T* a, std::uint64_t sequence) { return a->sequence() < sequence; });
    list.insert(at, &item);
}

// Keeps the order of the rest and does nothing if the item is absent.
template <class T>
void Remove(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// The range check comes first because shifting a 32-bit value by a negative count or by 32 and
// more is undefined. Mask 5 holds layers 0 and 2.
bool LayerIn(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer & 1u) != 0;
}

}  // namespace

Renderer::Renderer(Engine& engine)
    : engine_(&engine),
      queue_(std::make_unique<RasterQueue>()),
      fonts_(std::make_unique<FontLibrary>(engine.log())),
      spriteMaterial_(std::make_unique<Material>(engine, ShaderKind::Unlit)) {
    spriteMaterial_->SetName("Default Sprite");
    spriteMaterial_->SetBlendMode(BlendMode::Transparent);
    spriteMaterial_->SetTwoSided(true);
}

// Defined here, where the includes complete the types that the unique_ptr members delete.
Renderer::~Renderer() = default;

FontLibrary& Renderer::fonts() {
    return *fonts_;
}

const Rasterizer::Stats& Renderer::stats() const {
    return queue_->stats();
}

// Runs at the start of each render, so a changed setting applies to the next one.
// hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 1; 16
// becomes 4.
void Renderer::UseSettingsThreads() {
    int threads = settings_.threads;
    if (threads <= 0) {
        threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    }
    queue_->SetThreads(threads);
}

// [SECTION] registration --------------------------------------------------------------------------------

void Renderer::Register(Camera& camera) {
    InsertByCreation(cameras_, camera);
}
void Renderer::Unregister(Camera& camera) {
    Remove(cameras_, camera);
}
void Renderer::Register(Drawable& drawable) {
    InsertByCreation(drawables_, drawable);
}
void Renderer::Unregister(Drawable& drawable) {
    Remove(drawables_, drawable);
}
void Renderer::Register(Light& light) {
    InsertByCreation(lights_, light);
}
void Renderer::Unregister(Light& light) {
    Remove(lights_, light);
}

// With several tagged cameras the one created first wins, whatever their depth.
Camera* Renderer::mainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

// Sorts a copy, since cameras_ itself must stay in creation order for InsertByCreation. Cameras of
// equal depth keep that order.
std::vector<Camera*> Renderer::cameras() const {
    std::vector<Camera*> ordered = cameras_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return ordered;
}

// [SECTION] the frame ------------------------------------------------------------------------------------

int Renderer::viewWidth() const {
    // At least one pixel: 1920 at scale 0.5 gives 960, while 3 at 0.25 rounds down to 0 and
    // becomes 1.
    const Screen& s = engine_->screen();
    return std::max(1, static_cast<int>(std::floor(static_cast<float>(s.width()) * s.renderScale())));
}

int Renderer::viewHeight() const {
    const Screen& s = engine_->screen();
    return std::max(1, static_cast<int>(std::floor(static_cast<float>(s.height()) * s.renderScale())));
}

void Renderer::PrepareScreen() {
    const Screen& s = engine_->screen();
    if (screen_.width() != s.width() || screen_.height() != s.height()) {
        screen_.Resize(s.width(), s.height());
    }
    screen_.Fill(kOpaqueBlack);
    screenDepth_.assign(screen_.pixelCount(), 1.0f);
    // Compares the resulting sizes rather than the scale, so a separate view is used only when its
    // size really differs.
    viewScaled_ = viewWidth() != s.width() || viewHeight() != s.height();
    if (viewScaled_) {
        if (view_.width() != viewWidth() || view_.height() != viewHeight()) {
            view_.Resize(viewWidth(), viewHeight());
        }
        view_.Fill(kOpaqueBlack);
        viewDepth_.assign(view_.pixelCount(), 1.0f);
    } else {
        // An empty view_ makes SurfaceFor pick the screen.
        view_.Release();
        viewDepth_ = {};
    }
}

void Renderer::Render() {
    queue_->ResetStats();
    UseSettingsThreads();
    PrepareScreen();
    // Walks by index and rereads the size, so the loop itself stays valid if PrepareFrame changes
    // the list, where an iterator might not.
    for (std::size_t i = 0; i < drawables_.size(); ++i) {
        Drawable* drawable = drawables_[i];
        engine_->SafeCall(*drawable, [&] { drawable->PrepareFrame(); });
    }
    for (Camera* camera : cameras()) {
        DrawCamera(*camera);
    }
    // Comes after the last camera, because they share the view, and before the overlays, which
    // draw on the screen at its full size.
    ScaleViewToScreen();
    overlays_.Invoke(engine_->log(), "Renderer overlay", screen_);
}

// Draws one camera without the PrepareFrame calls, the other cameras or the overlays. The screen
// is cleared only if its buffers do not fit the current size; otherwise the camera draws over what
// is there.
void Renderer::RenderCamera(Camera& camera) {
    queue_->ResetStats();
    UseSettingsThreads();
    const bool toScreen = camera.targetTexture().get() == nullptr;
    if (toScreen &&
        (screen_.width() != engine_->screen().width() || screen_.height() != engine_->screen().height() ||
         screenDepth_.size() != screen_.pixelCount())) {
        PrepareScreen();
    }
    DrawCamera(camera);
    if (toScreen) {
        ScaleViewToScreen();
    }
}

void Renderer::ScaleViewToScreen() {
    if (viewScaled_ && !view_.empty()) {
        // The false asks for no bilinear filtering.
        image_ops::Stretch(view_, false, screen_, RectInt{0, 0, screen_.width(), screen_.height()});
    }
}

// A camera's own texture takes precedence over the screen and the scaled view. The pointers refer
// to live buffers, so the target must not be released while the camera draws.
Renderer::Surface Renderer::SurfaceFor(Camera& camera) {
    if (RenderTexture* target = camera.targetTexture().get()) {
        return {&target->color(), target->hasDepth() ? &target->depthBuffer() : nullptr, false};
    }
    if (viewScaled_ && !view_.empty()) {
        return {&view_, &viewDepth_, true};
    }
    return {&screen_, &screenDepth_, true};
}

void Renderer::DrawCamera(Camera& camera) {
    const Surface surface = SurfaceFor(camera);
    PixelBuffer& color = *surface.color;
    const int width = color.width();
    const int height = color.height();
    const Rect r = camera.rect();
    // Rounds the edges rather than the width, so neighbouring cameras meet without a gap: on 101
    // pixels, halves split at 50.5 both use 51, giving 0 to 51 and 51 to 101.
    const int x0 = static_cast<int>(std::round(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(width)));
    const int y0 = static_cast<int>(std::round(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(height)));
    const int x1 = static_cast<int>(std::round(std::clamp(r.xMax(), 0.0f, 1.0f) * static_cast<float>(width)));
    const int y1 =
        static_cast<int>(std::round(std::clamp(r.yMax(), 0.0f, 1.0f) * static_cast<float>(height)));
    const RectInt viewport{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // Returns before the clear, and the camera hooks do not run either.
    if (viewport.empty()) {
        return;
    }
    RasterTarget target;
    target.color = color.data();
    target.depth = surface.depth != nullptr && !surface.depth->empty() ? surface.depth->data() : nullptr;
    target.width = width;
    target.height = height;
    target.viewport = viewport;

    const CameraClearFlags flags = camera.clearFlags();
    if (flags == CameraClearFlags::SolidColor) {
        image_ops::FillRect(color, viewport, PackColor(camera.backgroundColor()));
    } else if (flags == CameraClearFlags::Background) {
        // A missing or empty picture falls back to the plain colour. So does the target's own
        // picture, as stretching a buffer onto itself would read pixels already overwritten.
        if (const Texture* background = camera.backgroundTexture().get();
            background != nullptr && !background->texels().empty() &&
            background->texels().data() != color.data()) {
            image_ops::Stretch(background->texels(), background->filterMode() == FilterMode::Bilinear, color,
                               viewport);
        } else {
            image_ops::FillRect(color, viewport, PackColor(camera.backgroundColor()));
        }
    }
    // Only the camera's own rectangle is reset, so depth drawn by others elsewhere survives.
    if (flags != CameraClearFlags::Nothing && surface.depth != nullptr) {
        image_ops::FillRect(*surface.depth, width, viewport, 1.0f);
    }

    const CameraView view = CameraView::From(camera);
    commands_.clear();
    DrawContext context(view, *this, commands_);
    for (std::size_t i = 0; i < drawables_.size(); ++i) {
        Drawable* drawable = drawables_[i];
        const int layer = drawable->gameObject().layer();
        if (!LayerIn(view.cullingMask, layer)) {
            continue;
        }
        context.Begin(layer, drawable->sequence());
        engine_->SafeCall(*drawable, [&] { drawable->Submit(context); });
    }

    SceneLighting lighting;
    // The intensity is applied to this copy, so the settings do not change from one camera to the
    // next.
    lighting.ambient = settings_.ambientProbe;
    for (int channel = 0; channel < 3; ++channel) {
        for (int k = 0; k < SphericalHarmonicsL2::kCoefficients; ++k) {
            lighting.ambient(channel, k) *= settings_.ambientIntensity;
        }
    }
    // Only the first light in creation order that casts shadows gets a map; its index refers to
    // lighting.lights.
    const Light* shadowLight = nullptr;
    for (const Light* light : lights_) {
        lighting.lights.push_back({-light->direction(), light->finalColor(), light->cullingMask()});
        if (shadowLight == nullptr && light->shadows() != LightShadows::None) {
            shadowLight = light;
            lighting.shadowLight = static_cast<int>(lighting.lights.size() - 1);
        }
    }
    // The shadow map is skipped when no visible lit surface would show it.
    const bool anyReceiver = std::any_of(commands_.begin(), commands_.end(), [](const DrawCommand& c) {
        return c.visible && c.receiveShadows && c.material->shader() == ShaderKind::Lit;
    });
    if (shadowLight != nullptr && anyReceiver) {
        if (!shadowPass_) {
            shadowPass_ = std::make_unique<ShadowPass>();
        }
        ShadowPass::Settings shadowSettings;
        shadowSettings.distance = settings_.shadowDistance;
        shadowSettings.resolution = settings_.shadowResolution;
        shadowSettings.bias = shadowLight->shadowBias();
        shadowSettings.hard = shadowLight->shadows() == LightShadows::Hard;
        // Gets the whole command list, including commands that are not visible to the camera, and
        // only the layers that both the camera and the light include.
        const float texel =
            shadowPass_->Build(view, shadowLight->direction(), view.cullingMask & shadowLight->cullingMask(),
                               commands_, shadowSettings, *queue_);
        lighting.shadowMap = &shadowPass_->map();
        lighting.shadowStrength = std::clamp(shadowLight->shadowStrength(), 0.0f, 1.0f);
        lighting.normalOffset = texel;
    } else {
        // Withdraws the index set in the loop above, since there is no map to go with it.
        lighting.shadowLight = -1;
    }

    // These lists point into commands_, which must not grow until the camera is finished.
    std::vector<const DrawCommand*> opaque;
    std::vector<const DrawCommand*> transparent;
    for (const DrawCommand& command : commands_) {
        if (!command.visible) {
            continue;
        }
        (command.material->renderQueue() <= kLastOpaqueQueue ? opaque : transparent).push_back(&command);
    }
    // Opaque surfaces front to back: what the nearer ones cover then fails the depth test cheaply.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawCommand* a, const DrawCommand* b) {
        const int qa = a->material->renderQueue();
        const int qb = b->material->renderQueue();
        if (qa != qb) {
            return qa < qb;
        }
        return a->viewDepth < b->viewDepth;
    });
    // Back to front within a queue, because blending depends on what is already behind. Equal
    // depths keep their submission order.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawCommand* a, const DrawCommand* b) {
        const int qa = a->material->renderQueue();
        const int qb = b->material->renderQueue();
        if (qa != qb) {
            return qa < qb;
        }
        return a->viewDepth > b->viewDepth;
    });
    // From here on one index means the same draw in ordered, prepared_, kept and attributesFrom.
    std::vector<const DrawCommand*> ordered = std::move(opaque);
    ordered.insert(ordered.end(), transparent.begin(), transparent.end());
    // Only ever grows, so entries past ordered.size() may be left over from an earlier camera and
    // must not be used.
    if (prepared_.size() < ordered.size()) {
        prepared_.resize(ordered.size());
    }
    // Holds char rather than bool, because vector<bool> packs neighbours into shared bits and
    // workers writing different entries would then race.
    std::vector<char> kept(ordered.size(), 0);
    std::size_t vertices = 0;
    for (const DrawCommand* command : ordered) {
        vertices += command->mesh->vertexCount();
    }
    // Copies of one mesh with one material and the same rotation (a crowd, a row of props) light their
    // vertices the same: the first of them computes the attributes, the others copy them.
    std::vector<std::size_t> attributesFrom(ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        attributesFrom[i] = i;
        for (std::size_t j = 0; j < i; ++j) {
            // Compares only with draws that compute their own attributes, so a source is never
            // itself a copy: if draws 0, 1 and 2 match, both 1 and 2 point to 0.
            if (attributesFrom[j] == j && VertexStage::SharesAttributes(*ordered[i], *ordered[j], lighting)) {
                attributesFrom[i] = j;
                break;
            }
        }
    }
    // Each task writes only its own slots in kept and prepared_, so the workers need no lock.
    queue_->ForEach(static_cast<int>(ordered.size()), vertices, [&](int i) {
        const auto at = static_cast<std::size_t>(i);
        kept[at] = VertexStage::Prepare(*ordered[at], view, lighting, prepared_[at], attributesFrom[at] == at)
                       ? 1
                       : 0;
    });
    // Waits until ForEach is done, since a source may have been prepared on another worker.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (attributesFrom[i] != i && kept[i] != 0) {
            prepared_[i].attributes = prepared_[attributesFrom[i]].attributes;
        }
    }
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        // A surface showing the very picture being drawn would read pixels as they change: drawn as nothing.
        const PreparedDraw& draw = prepared_[i];
        const bool feedback = draw.state.textured && draw.state.sampler.texels == color.data();
        // insert reports true only the first time, so each camera warns once rather than on each
        // frame.
        if (feedback && kept[i] != 0 && feedbackWarned_.insert(camera.sequence()).second) {
            engine_->log().Warning(
                "Renderer: camera '{}' draws a material that shows its own target; left out",
                camera.gameObject().name());
        }
        if (kept[i] == 0 || feedback) {
            // With no triangles, Rasterizer::Project marks the draw as not ready. The slot stays
            // in place, so the other indices still match.
            prepared_[i].triangles = {};
        }
    }
    // A copy gets the scissor, so the hooks below receive a target whose scissor is still empty.
    RasterTarget whole = target;
    whole.scissor = viewport;
    queue_->Run(std::span<PreparedDraw>(prepared_.data(), ordered.size()), whole);
    cameraHooks_.Invoke(camera, camera, target);
}

// [SECTION] targets and read-back -----------------------------------------------------------------------

void Renderer::PushActiveTarget(RenderTexture* target) {
    // Saves the previous target even when it is null, so nested pushes unwind to the screen.
    activeStack_.push_back(active_);
    active_ = Ref<RenderTexture>(target);
}

void Renderer::PopActiveTarget() {
    // A pop without a matching push selects the screen.
    if (activeStack_.empty()) {
        active_ = nullptr;
        return;
    }
    active_ = activeStack_.back();
    activeStack_.pop_back();
}

// With no active target this reads screen_, which receives a scaled view only in
// ScaleViewToScreen.
void Renderer::ReadPixels(Texture2D& texture, const RectInt& rect, int destX, int destY) const {
    if (RenderTexture* target = active_.get()) {
        texture.ReadPixels(target->color(), rect, destX, destY);
        return;
    }
    texture.ReadPixels(screen_, rect, destX, destY);
}

// An empty source leaves the target untouched. Otherwise the source is stretched over the whole
// target using its own filter mode, and depth is not changed.
void Renderer::Blit(const Texture& source, RenderTexture& target) const {
    if (source.texels().empty()) {
        return;
    }
    image_ops::Stretch(source.texels(), source.filterMode() == FilterMode::Bilinear, target.color(),
                       RectInt{0, 0, target.width(), target.height()});
}

}  // namespace kiln
