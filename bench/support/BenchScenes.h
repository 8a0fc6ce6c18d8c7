#pragma once

// The scenes the render benchmarks draw, shared by kiln's own benchmarks and the peer renderer's, so that
// both draw the very same triangles.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture2D.h"

namespace bench_scenes {

using namespace kiln;

inline Ref<Texture2D> Checker(Engine& engine, int size) {
    Ref<Texture2D> texture = engine.CreateAsset<Texture2D>(engine, size, size, TextureFormat::RGBA32);
    std::vector<Color> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            pixels.push_back(dark ? Color{0.3f, 0.3f, 0.35f, 1} : Color{0.9f, 0.85f, 0.8f, 1});
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

// A room-sized floor and back wall with a crowd of textured spheres in front of the camera: `spheres`
// spheres of 24 x 16 segments (768 triangles each).
inline void BuildScene(Engine& engine, int spheres, ShaderKind shader, Color color, bool textured) {
    Ref<Material> material = engine.CreateAsset<Material>(engine, shader);
    material->SetColor(color);
    if (textured) {
        material->SetMainTexture(Checker(engine, 256));
    }
    Ref<Mesh> sphere = engine.CreateAsset<Mesh>(engine);
    MeshBuilder::Sphere(*sphere, 0.35f, 24, 16);
    for (int i = 0; i < spheres; ++i) {
        GameObject& object = engine.CreateObject("sphere");
        // A portrait view 3 m ahead is about 1.55 m wide and 3.46 m high: 3 columns of 7 rows, two deep.
        const int column = i % 3;
        const int row = (i / 3) % 7;
        const int layer = i / 21;
        object.transform().SetPosition(
            {-0.5f + column * 0.5f + layer * 0.25f, -1.5f + row * 0.5f, 3.0f + layer * 0.8f});
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(sphere);
        renderer.SetSharedMaterial(material);
    }
    Ref<Mesh> plane = engine.CreateAsset<Mesh>(engine);
    MeshBuilder::Plane(*plane, {10, 10}, 10);
    GameObject& floor = engine.CreateObject("floor");
    floor.transform().SetPosition({0, -2.2f, 5});
    floor.AddComponent<MeshRenderer>().SetMesh(plane);
    floor.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    GameObject& wall = engine.CreateObject("wall");
    wall.transform().SetPositionAndRotation({0, 0, 9}, QuaternionFromEuler({-90, 0, 0}));
    wall.AddComponent<MeshRenderer>().SetMesh(plane);
    wall.GetComponent<MeshRenderer>()->SetSharedMaterial(material);

    GameObject& sun = engine.CreateObject("sun");
    sun.transform().SetRotation(LookRotation({0.4f, -1, 0.6f}));
    sun.AddComponent<Light>().SetIntensity(0.8f);
}

// A camera drawing into a new render texture of that size, or to the screen when width is 0.
inline Camera& MakeCamera(Engine& engine, int width, int height, int depthBits) {
    GameObject& object = engine.CreateObject("camera");
    Camera& camera = object.AddComponent<Camera>();
    if (width > 0) {
        camera.SetTargetTexture(engine.CreateAsset<RenderTexture>(engine, width, height, depthBits));
    }
    return camera;
}

// The 30,000-triangle lit, textured crowd seen by a camera with a target of that size.
inline Camera& LitTexturedScene(Engine& engine, int width, int height) {
    BuildScene(engine, 39, ShaderKind::Lit, Color::White(), true);
    return MakeCamera(engine, width, height, 24);
}

// The detection image: 6 flat-coloured spheres of 768 triangles plus the two 200-triangle planes (about
// 5,000 triangles) on black, 128 x 128.
inline Camera& DetectionScene(Engine& engine) {
    BuildScene(engine, 6, ShaderKind::FlatColor, {1, 0, 0.5f, 1}, false);
    Camera& camera = MakeCamera(engine, 128, 128, 32);
    camera.SetBackgroundColor(Color::Black());
    return camera;
}

// The layer the virtual room is drawn on, by the feed camera only.
inline constexpr int kRoomLayer = 8;

// The virtual room drawn by a feed camera as the AR camera image, the main camera showing it as its
// background with the 30,000-triangle scene on top: the whole render stage of a 540 x 1200 frame. Needs a
// Resources service installed; returns the feed camera, or null when the room is missing.
inline Camera* WindowScene(Engine& engine, Resources& resources) {
    engine.screen().SetSize(540, 1200);
    Ref<Model> room = resources.Load<Model>("rooms/living_room");
    if (!room) {
        return nullptr;
    }
    GameObject& roomObject = room->Instantiate(engine, "Room");
    for (std::size_t i = 0; i < roomObject.transform().childCount(); ++i) {
        roomObject.transform().GetChild(i).gameObject().SetLayer(kRoomLayer);
    }
    Camera& feed = MakeCamera(engine, 540, 1200, 24);
    feed.transform().SetPosition({0, 1.4f, 0});
    feed.SetCullingMask(1u << kRoomLayer);
    feed.SetDepth(-10);
    BuildScene(engine, 39, ShaderKind::Lit, Color::White(), true);
    Camera& camera = MakeCamera(engine, 0, 0, 0);
    camera.gameObject().SetTag("MainCamera");
    camera.SetCullingMask(~(1u << kRoomLayer));
    camera.SetClearFlags(CameraClearFlags::Background);
    camera.SetBackgroundTexture(feed.targetTexture());
    return &feed;
}

// One textured quad filling a 540 x 1200 target, drawn with the given shader.
inline Camera& FullScreenQuadScene(Engine& engine, ShaderKind shader) {
    Ref<Material> material = engine.CreateAsset<Material>(engine, shader);
    material->SetMainTexture(Checker(engine, 256));
    Ref<Mesh> quad = engine.CreateAsset<Mesh>(engine);
    MeshBuilder::Quad(*quad, {10, 10});
    GameObject& object = engine.CreateObject("quad");
    object.transform().SetPosition({0, 0, 2});
    object.AddComponent<MeshRenderer>().SetMesh(quad);
    object.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return MakeCamera(engine, 540, 1200, 24);
}

}  // namespace bench_scenes
