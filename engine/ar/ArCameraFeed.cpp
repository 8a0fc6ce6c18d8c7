/*
 * Draws a room's mesh in software into a texture, one picture per call. The constructor hands the
 * room's positions, colours and indices to a mesh and keeps no reference to the room itself. Each
 * Render then settles the texture's size, clears colour and depth, and sends a single draw through
 * the vertex stage to the raster queue. Mesh, material and queue last as long as the feed, while
 * the texture is replaced when the requested size changes.
 */
#include "engine/ar/ArCameraFeed.h"

#include <algorithm>
#include <thread>

#include "engine/ar/VirtualRoom.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraView.h"
#include "engine/render/ImageOps.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RasterQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/VertexStage.h"

namespace kiln {

ArCameraFeed::ArCameraFeed(Engine& engine, const VirtualRoom& room)
    : engine_(engine),
      mesh_(std::make_unique<Mesh>(engine)),
      material_(std::make_unique<Material>(engine, ShaderKind::Unlit)),
      queue_(std::make_unique<RasterQueue>()) {
    mesh_->SetName("AR camera feed room");
    material_->SetName("AR camera feed");
    mesh_->SetVertices(room.positions());
    mesh_->SetColors(room.colors());
    mesh_->SetTriangles(room.indices());
    mesh_->RecalculateBounds();
}

ArCameraFeed::~ArCameraFeed() {
    // Null when Render was never called, since the texture is only made there.
    if (RenderTexture* texture = texture_.get()) {
        engine_.Destroy(*texture);
    }
}

void ArCameraFeed::Render(const CameraPose& pose, int width, int height) {
    // Raised before the comparison below, so repeated requests for 0 x 480 all count as 1 x 480
    // and keep one texture.
    width = std::max(1, width);
    height = std::max(1, height);
    RenderTexture* texture = texture_.get();
    // Compares with the size asked for, not the texture's own: after a clamped request those
    // differ, and the texture would be remade on every call.
    if (texture == nullptr || askedWidth_ != width || askedHeight_ != height) {
        if (texture != nullptr) {
            engine_.Destroy(*texture);
        }
        texture_ = engine_.CreateAsset<RenderTexture>(engine_, width, height, 24);
        texture_->SetName("AR camera image");
        texture_->SetWrapMode(TextureWrapMode::Clamp);
        texture = texture_.get();
        askedWidth_ = width;
        askedHeight_ = height;
    }
    // The texture clamps a size it cannot have; the picture is drawn at the size it has.
    width = texture->width();
    height = texture->height();
    PixelBuffer& color = texture->color();
    std::vector<float>& depth = texture->depthBuffer();
    const RectInt all{0, 0, width, height};
    image_ops::FillRect(color, all, PackColor(clear_));
    image_ops::FillRect(depth, width, all, 1.0f);
    // Returning only after the clears leaves an empty room as plain clear colour, not the previous
    // picture.
    if (mesh_->vertexCount() == 0) {
        return;
    }
    const Renderer* renderer = engine_.FindService<Renderer>();
    int threads = renderer != nullptr ? renderer->settings().threads : 1;
    // Zero or less means choose by hardware: 8 reported threads give 4, and an unknown count,
    // reported as 0, gives 1.
    if (threads <= 0) {
        threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    }
    if (queue_->threads() != threads) {
        queue_->SetThreads(threads);
    }

    CameraView view = CameraView::FromMatrices(pose.view(), pose.projection());
    view.nearPlane = pose.nearPlane;
    view.farPlane = pose.farPlane;
    view.fieldOfView = pose.fieldOfView;
    view.aspect = pose.aspect;
    RasterTarget target;
    target.color = color.data();
    target.depth = depth.data();
    target.width = width;
    target.height = height;
    target.viewport = all;
    DrawCommand command;
    command.mesh = mesh_.get();
    command.material = material_.get();
    command.bounds = mesh_->bounds();
    command.castShadows = false;
    command.receiveShadows = false;
    PreparedDraw draw;
    // Default lighting is enough because the material is unlit. When Prepare returns false, the
    // cleared picture stands.
    if (VertexStage::Prepare(command, view, SceneLighting{}, draw)) {
        queue_->Run(std::span<PreparedDraw>(&draw, 1), target);
    }
}

}  // namespace kiln
