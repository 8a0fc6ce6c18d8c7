#pragma once

#include <memory>

#include "engine/ar/CameraPose.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTexture.h"

namespace kiln {

class Engine;
class Material;
class Mesh;
class RasterQueue;
class VirtualRoom;

// The phone camera's picture: the room drawn from the camera's pose into a texture that the AR camera
// shows as its background. The room carries its light baked into vertex colours, so it is drawn unlit
// and looks the same whatever the virtual scene's lights do. It fills with as many threads as the renderer
// does.
class ArCameraFeed {
public:
    ArCameraFeed(Engine& engine, const VirtualRoom& room);
    ~ArCameraFeed();
    ArCameraFeed(const ArCameraFeed&) = delete;
    ArCameraFeed& operator=(const ArCameraFeed&) = delete;

    // Draws one camera image of width x height pixels (remade at a new size). A size beyond the largest
    // texture gets the largest texture, once.
    void Render(const CameraPose& pose, int width, int height);

    // Null until the first Render. A new size makes a new texture.
    Ref<RenderTexture> texture() const { return texture_; }
    // What shows where the room has nothing (a room with holes, an empty room).
    void SetClearColor(Color color) { clear_ = color; }

private:
    Engine& engine_;
    std::unique_ptr<Mesh> mesh_;
    std::unique_ptr<Material> material_;
    std::unique_ptr<RasterQueue> queue_;
    Ref<RenderTexture> texture_;
    // The size the texture was asked for, which it may not have been given.
    int askedWidth_ = 0;
    int askedHeight_ = 0;
    Color clear_{0.08f, 0.08f, 0.09f, 1};
};

}  // namespace kiln
