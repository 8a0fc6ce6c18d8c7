/*
 * Builds the simulated phone in its living room that the AR tests run on, and gives them short
 * ways to pose the phone and make AR objects. The constructor installs the sensors, physics,
 * renderer and session in turn, keeping pointers to the physics world and the session for the
 * accessors. A test then makes its managers, poses the phone and runs frames until the session
 * tracks.
 */
#include "tests/engine/ar/ArFixture.h"

#include "engine/math/Rotation.h"
#include "engine/render/ContentFolder.h"

namespace kiln::testing {

ArTest::ArTest() {
    engine().screen().SetSize(108, 240);
    engine().layers().SetName(kArMeshLayer, "ARMesh");
    engine().Install(std::make_unique<DeviceSensors>(engine(), SensorSettings{}));
    physics_ = &engine().Install(std::make_unique<PhysicsWorld>(engine()));
    engine().Install(std::make_unique<Renderer>(engine()));
    ArSessionSettings settings;
    settings.roomFile = LivingRoom();
    session_ = &engine().Install(std::make_unique<ArSession>(engine(), settings));
    // The phone is reached through session_, so this has to follow the session's installation.
    phone().SetTremor(false);
}

std::filesystem::path ArTest::LivingRoom() {
    return ContentFolder::BuiltIn() / "rooms" / "living_room.json";
}

void ArTest::LookAt(glm::vec3 position, glm::vec3 target) {
    phone().Teleport(position, LookRotation(target - position));
}

Camera& ArTest::MakeArCamera() {
    GameObject& object = engine().CreateObject("AR Camera");
    object.SetTag("MainCamera");
    Camera& camera = object.AddComponent<Camera>();
    camera.SetNearClipPlane(0.05f);
    object.AddComponent<ArCameraManager>();
    object.AddComponent<ArPoseDriver>();
    return camera;
}

ArMeshManager& ArTest::MakeMeshManager(float voxelSize) {
    GameObject& object = engine().CreateObject("AR Meshing");
    ArMeshManager& meshes = object.AddComponent<ArMeshManager>();
    meshes.SetVoxelSize(voxelSize);
    return meshes;
}

ArPlaneManager& ArTest::MakePlaneManager() {
    return engine().CreateObject("AR Planes").AddComponent<ArPlaneManager>();
}

void ArTest::RunUntilTracking() {
    // At most 120 frames of 1/30 s, so 4 s of engine time, are run before giving up. The assertion
    // below returns from this method alone; the calling test body carries on after a failure.
    for (int i = 0; i < 120 && !session().tracking(); ++i) {
        RunFrames(1, kFrame);
    }
    ASSERT_TRUE(session().tracking()) << "state " << ArSessionStateName(session().state()) << ", reason "
                                      << NotTrackingReasonName(session().notTrackingReason());
}

bool ArTest::HitsArMesh(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit* hit) {
    return physics().Raycast(origin, direction, maxDistance, engine().layers().GetMask({"ARMesh"}), hit);
}

}  // namespace kiln::testing
