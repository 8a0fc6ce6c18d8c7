#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Listeners.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RectInt.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VertexStage.h"
#include "engine/render/detail/DrawCommand.h"

namespace kiln {

class Camera;
class Drawable;
class Engine;
class FontLibrary;
class Light;
class RasterQueue;
class Material;
class ShadowPass;
class Texture;
class Texture2D;

// The render stage: every enabled camera in depth order (ties in creation order) into its target texture
// or onto the screen, then the overlays (the screen-space UI) onto the screen image. Cameras that draw to
// the screen render at the screen size times the render scale and are scaled up to the screen; cameras with
// a target texture render at the texture's size. Install it before building scenes.
class Renderer : public Service {
public:
    using Overlay = std::function<void(PixelBuffer& screen)>;
    // Runs after a camera has drawn its scene, with its buffers: the viewport is in the target's pixels,
    // which for a screen camera at a render scale below 1 is the smaller 3D view, not the screen.
    using CameraHook = std::function<void(Camera& camera, const RasterTarget& target)>;

    explicit Renderer(Engine& engine);
    ServiceOrder order() const override { return ServiceOrder::Render; }
    ~Renderer() override;

    void Render() override;

    Engine& engine() const { return *engine_; }
    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    // The picture the window shows: the screen's size, RGBA8, rows bottom first.
    const PixelBuffer& screenImage() const { return screen_; }
    PixelBuffer& screenImage() { return screen_; }
    // Size of the 3D view the screen cameras draw into (the screen times the render scale).
    int viewWidth() const;
    int viewHeight() const;

    // The enabled camera tagged "MainCamera" first in creation order, or none.
    Camera* mainCamera() const;
    // Enabled cameras in drawing order.
    std::vector<Camera*> cameras() const;
    // Draws one camera now (Camera::Render).
    void RenderCamera(Camera& camera);

    // The target ReadPixels reads from; none means the screen.
    RenderTexture* activeTarget() const { return active_.get(); }
    void SetActiveTarget(RenderTexture* target) { active_ = Ref<RenderTexture>(target); }
    void PushActiveTarget(RenderTexture* target);
    void PopActiveTarget();
    // Reads a rectangle of the active target into the texture's readable pixels at (destX, destY).
    void ReadPixels(Texture2D& texture, const RectInt& rect, int destX, int destY) const;
    // Scales the source over the whole target (bilinear when the source filters so).
    void Blit(const Texture& source, RenderTexture& target) const;

    // Overlays run after the cameras, in the order they were added, on the screen image, each while its
    // connection lives.
    Connection AddOverlay(Overlay overlay) { return overlays_.AddListener(std::move(overlay)); }
    std::size_t overlayCount() const { return overlays_.listenerCount(); }

    // Hooks run after each camera's scene, in the order they were added, each while its connection lives
    // (world-space UI draws here).
    Connection AddCameraHook(CameraHook hook) { return cameraHooks_.AddListener(std::move(hook)); }
    std::size_t cameraHookCount() const { return cameraHooks_.listenerCount(); }

    FontLibrary& fonts();
    // Unlit, transparent, two-sided, white: what sprites, trails, particles and text draw with by default.
    const Material& defaultSpriteMaterial() const { return *spriteMaterial_; }

    // Counts of the last Render (or RenderCamera) call.
    const Rasterizer::Stats& stats() const;

    // For the components: the ones enabled on active objects, each list in creation order.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Drawable& drawable);
    void Unregister(Drawable& drawable);
    void Register(Light& light);
    void Unregister(Light& light);

private:
    struct Surface {
        PixelBuffer* color = nullptr;
        std::vector<float>* depth = nullptr;
        bool screen = false;
    };

    void PrepareScreen();
    void UseSettingsThreads();
    Surface SurfaceFor(Camera& camera);
    void DrawCamera(Camera& camera);
    void ScaleViewToScreen();

    Engine* engine_;
    RenderSettings settings_;
    std::unique_ptr<RasterQueue> queue_;
    std::unique_ptr<ShadowPass> shadowPass_;
    std::vector<DrawCommand> commands_;
    std::vector<PreparedDraw> prepared_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<Material> spriteMaterial_;

    PixelBuffer screen_;
    std::vector<float> screenDepth_;
    PixelBuffer view_;
    std::vector<float> viewDepth_;
    bool viewScaled_ = false;

    Ref<RenderTexture> active_;
    std::vector<Ref<RenderTexture>> activeStack_;

    std::vector<Camera*> cameras_;
    std::vector<Drawable*> drawables_;
    std::vector<Light*> lights_;
    Listeners<PixelBuffer&> overlays_;
    Listeners<Camera&, const RasterTarget&> cameraHooks_;
    std::set<std::uint64_t> feedbackWarned_;
};

}  // namespace kiln
