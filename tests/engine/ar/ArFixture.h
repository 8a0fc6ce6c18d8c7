#pragma once

#include <filesystem>

#include <glm/vec3.hpp>

#include "engine/ar/ArCameraManager.h"
#include "engine/ar/ArMeshManager.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/ArPoseDriver.h"
#include "engine/ar/ArSession.h"
#include "engine/input/DeviceSensors.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {

// The default living room with the services a phone has, on a small screen so the camera image is cheap,
// the hand's tremor off so poses are exact, and the layer "ARMesh" named as the game names it.
class ArTest : public KilnTest {
protected:
    static constexpr int kArMeshLayer = 9;
    static constexpr float kFrame = 1.0f / 30.0f;

    ArTest();

    static std::filesystem::path LivingRoom();
    ArSession& session() { return *session_; }
    SimulatedPhone& phone() { return session_->phone(); }
    PhysicsWorld& physics() { return *physics_; }

    // Stands the phone at `position` looking at `target` (no tremor, no sensed motion).
    void LookAt(glm::vec3 position, glm::vec3 target);
    // The AR camera: Camera, ArCameraManager and ArPoseDriver on one object tagged "MainCamera".
    Camera& MakeArCamera();
    ArMeshManager& MakeMeshManager(float voxelSize = 0.05f);
    ArPlaneManager& MakePlaneManager();
    // Runs camera frames until the session tracks (fails the test if it never does).
    void RunUntilTracking();
    // A ray against the scanned meshes only.
    bool HitsArMesh(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit* hit = nullptr);

private:
    ArSession* session_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace kiln::testing
