// Sections, in file order:
//   [SECTION] construction
//   [SECTION] membership
//   [SECTION] building
//   [SECTION] sync
//   [SECTION] the step
//   [SECTION] gravity and queries

#include "engine/physics/detail/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/MassCentre.h"

namespace kiln::detail {

namespace {

// Two touching materials use the average of their values (Bullet multiplies by default).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Values of 0.6 and 0.2 give 0.4, where a product would give 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// A surface of 1 against one of 0 bounces with 0.5; a product would let the dead surface cancel
// the bounce.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// A body that stays within this distance and this turn of one pose for Bullet's deactivation time (two
// seconds) falls asleep together with every body it touches: the solver and the contact tests leave it
// until something wakes it. Rest is judged by pose, not by speed: a box resting on a triangle floor keeps
// bobbing by a millimetre or two at speeds a slow slide also has.
constexpr float kRestDrift = 0.01f;
constexpr float kRestTurn = glm::radians(2.0f);

// Turns a layer into its filter bit: layer 3 gives 8. A layer outside 0 to 31 gives no bit, which
// also avoids an undefined shift; the shift is unsigned so that layer 31 can use the top bit.
int LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
}

// The upcast tells the solid parts of kinematic bodies and the dynamic bodies, which are
// btRigidBody objects, from static colliders and triggers, which are plain collision objects.
void RemoveFromWorld(btDiscreteDynamicsWorld& world, btCollisionObject& object) {
    if (auto* body = btRigidBody::upcast(&object)) {
        world.removeRigidBody(body);
    } else {
        world.removeCollisionObject(&object);
    }
}

}  // namespace

// [SECTION] construction --------------------------------------------------------------------------------

BulletScene::BulletScene(Engine& engine)
    : engine_(engine),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<RestingDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      tracker_(engine) {
    // Bullet keeps these two as process-wide hooks; both are pure functions, so every world agrees.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    // A box that lands flat should touch on its whole face at once, not tip over its first contact point.
    configuration_->setConvexConvexMultipointIterations();
    configuration_->setPlaneConvexMultipointIterations();
    world_->setGravity(btVector3(0, -9.81f, 0));
    // The pair cache keeps this pointer, so filter_ has to live as long as the world does.
    // SweepHit asks the same filter, which keeps sweeps and ordinary pairs in agreement.
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Pairs are processed in sorted order instead of the order of the pair cache, so that contact
    // order does not hang on how the cache was filled.
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
}

BulletScene::~BulletScene() {
    // Objects leave the world while it still exists, and colliders go before bodies because their
    // removal may wake bodies nearby. Clearing the back pointers lets components that outlive the
    // scene skip their own removal.
    for (auto& record : colliders_) {
        RemoveObject(*record);
        record->collider->record_ = nullptr;
        record->collider->world_ = nullptr;
    }
    for (auto& body : bodies_) {
        TearDownBody(*body);
        body->rigidbody->record_ = nullptr;
        body->rigidbody->world_ = nullptr;
    }
}

// [SECTION] membership ----------------------------------------------------------------------------------

void BulletScene::AddCollider(Collider& collider) {
    // A collider has at most one record, so a second add does nothing.
    if (collider.record_ != nullptr) {
        return;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->sequence = collider.sequence();
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    // Nothing is built here. The next Sync finds the body the collider belongs to, then builds its
    // shape and object.
    attachmentsDirty_ = true;
}

void BulletScene::RemoveCollider(Collider& collider, bool report) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) {
        return;
    }
    if (report) {
        tracker_.Depart(collider);
    } else {
        tracker_.Forget(collider);
    }
    if (BodyRecord* body = record->body) {
        // The compound points at this collider's shape, and compoundChildren at its record. Both
        // must be let go before the record is destroyed at the end; the remaining parts form a new
        // compound at the next Sync.
        if (record->inCompound()) {
            TearDownBody(*body);
        }
        std::erase(body->colliders, record);
    }
    RemoveObject(*record);
    collider.record_ = nullptr;
    std::erase_if(colliders_, [record](const auto& owned) { return owned.get() == record; });
}

void BulletScene::ColliderChanged(Collider& collider) {
    if (ColliderRecord* record = collider.record_) {
        // Only marks the shape, so several changes between two syncs cost one rebuild.
        record->shapeDirty = true;
    }
}

void BulletScene::AddBody(Rigidbody& body) {
    if (body.record_ != nullptr) {
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &body;
    record->sequence = body.sequence();
    body.record_ = record.get();
    bodies_.push_back(std::move(record));
    attachmentsDirty_ = true;
}

void BulletScene::RemoveBody(Rigidbody& body) {
    BodyRecord* record = body.record_;
    if (record == nullptr) {
        return;
    }
    // Has to come first: it saves the velocities into the Rigidbody and frees the compound that
    // still points at the shapes of the colliders released below.
    TearDownBody(*record);
    for (ColliderRecord* collider : record->colliders) {
        collider->body = nullptr;
        collider->objectDirty = true;
    }
    body.record_ = nullptr;
    std::erase_if(bodies_, [record](const auto& owned) { return owned.get() == record; });
    // A released collider may now belong to a body further up the hierarchy, so attachments are
    // looked up again.
    attachmentsDirty_ = true;
}

void BulletScene::BodyChanged(Rigidbody& body, bool structural) {
    BodyRecord* record = body.record_;
    if (record == nullptr) {
        return;
    }
    if (structural) {
        // A body that changes kind takes its parts along: a kinematic body's solid parts are objects of their
        // own, a dynamic body's are children of its compound.
        TearDownBody(*record);
        for (ColliderRecord* collider : record->colliders) {
            collider->objectDirty = true;
            ReviewMeshKind(*collider);
        }
    } else {
        // Gravity, freezing and sweeping can be changed on the live body, so ApplyFlags handles
        // them without a rebuild.
        record->flagsDirty = true;
    }
}

// Walks from the collider's own object upwards and stops at the first enabled Rigidbody. A
// disabled one is passed over, so its colliders go to the next body above, or become static when
// there is none.
BodyRecord* BulletScene::FindBody(const ColliderRecord& record) const {
    for (const GameObject* at = &record.collider->gameObject(); at != nullptr; at = at->parentObject()) {
        if (auto* body = at->GetComponent<Rigidbody>(); body != nullptr && body->enabled()) {
            return body->record_;
        }
    }
    return nullptr;
}

void BulletScene::Reattach(ColliderRecord& record) {
    BodyRecord* now = FindBody(record);
    // Sync calls this for each collider whose transform has changed, and most of those moves leave
    // the body the same, so this exit keeps them cheap.
    if (now == record.body) {
        return;
    }
    if (BodyRecord* before = record.body) {
        // Both the old and the new body are torn down, since each compound was built for a
        // different set of parts. The old one goes before the erase, while its child list still
        // matches.
        TearDownBody(*before);
        std::erase(before->colliders, &record);
    }
    record.body = now;
    if (now != nullptr) {
        TearDownBody(*now);
        auto at =
            std::find_if(now->colliders.begin(), now->colliders.end(),
                         [&](const ColliderRecord* other) { return other->sequence > record.sequence; });
        // The list stays sorted by sequence, so the compound's child order does not depend on when
        // parts were attached. With 2, 5 and 9 present, 7 goes in before 9.
        now->colliders.insert(at, &record);
    }
    record.objectDirty = true;
    ReviewMeshKind(record);
}

void BulletScene::ReviewMeshKind(ColliderRecord& record) {
    // Whether a non-convex mesh is built as triangles or as its hull depends on the body it rides on.
    if (record.collider->geometry().kind == ColliderGeometry::Kind::TriangleMesh) {
        record.shapeDirty = true;
    }
}

// [SECTION] building ------------------------------------------------------------------------------------

void BulletScene::RebuildShape(ColliderRecord& record) {
    // Bullet holds raw pointers to the old shape, through the compound or through the collider's
    // own object. Both users must be gone before record.shape is replaced below.
    if (record.inCompound()) {
        TearDownBody(*record.body);
    }
    RemoveObject(record);
    Collider& collider = *record.collider;
    ColliderGeometry geometry = collider.geometry();
    // Being a solid or trigger part does not matter yet: a moving triangle mesh is turned into its
    // hull in either case.
    const bool dynamicPart = record.body != nullptr && !record.body->rigidbody->isKinematic();
    if (geometry.kind == ColliderGeometry::Kind::TriangleMesh && (collider.isTrigger() || dynamicPart)) {
        engine_.log().Warning(
            "MeshCollider on \"{}\": a trigger or a part of a dynamic body must be convex; its convex hull "
            "is used",
            collider.gameObject().name());
        geometry.kind = ColliderGeometry::Kind::ConvexMesh;
    }
    // The scale is baked into the shape, not kept in the pose. builtScale remembers it so that
    // Sync can tell a mere move from a stretch, which needs a new shape.
    const glm::vec3 scale = collider.transform().lossyScale();
    record.shape = ShapeFactory::Build(geometry, scale, engine_.log(), collider.gameObject().name());
    record.builtScale = scale;
    record.shapeDirty = false;
    record.objectDirty = true;
    // A collider that was not in the compound until now, such as one with its first shape, did not
    // trigger the teardown above, so the body is marked here to take it in.
    if (dynamicPart && !collider.isTrigger()) {
        TearDownBody(*record.body);
    }
}

// Frees the Bullet side of a body and marks it for BuildBody. It may be called repeatedly and on a
// body that was never built, where it only sets the marks.
void BulletScene::TearDownBody(BodyRecord& body) {
    body.dirty = true;
    if (body.body) {
        Rigidbody& rigidbody = *body.rigidbody;
        // Saved so that a rebuild in mid-flight keeps its motion: BuildBody gives these values to
        // the new body.
        rigidbody.velocity_ = ToGlm(body.body->getLinearVelocity());
        rigidbody.angularVelocity_ = ToGlm(body.body->getAngularVelocity());
        // Neighbours are found through the body's broadphase box, which is lost with the removal
        // on the next line. Without the wake, a body asleep on this one would hang in the air.
        WakeAround(*body.body);
        world_->removeRigidBody(body.body.get());
        body.body.reset();
    }
    // The compound goes after the body that uses it as its shape.
    body.compound.reset();
    for (ColliderRecord* child : body.compoundChildren) {
        child->childIndex = -1;
        // A former part may need an object of its own now, for example when the body turned
        // kinematic. BuildBody clears the mark again for the parts it takes back.
        child->objectDirty = true;
    }
    body.compoundChildren.clear();
}

void BulletScene::BuildBody(BodyRecord& body) {
    TearDownBody(body);
    // The teardown above has just set dirty, so it can only be cleared after that call.
    body.dirty = false;
    body.flagsDirty = false;
    Rigidbody& rigidbody = *body.rigidbody;
    body.pushedVersion = rigidbody.transform().version();
    if (rigidbody.isKinematic()) {
        return;  // its parts are objects of their own, built by BuildObject
    }
    body.centerOfMass = rigidbody.centerOfMass();
    // Bullet puts a body's origin at its centre of mass, so parts shift by the opposite amount.
    // With the centre at (0, 0.5, 0), a part at (0, 1, 0) becomes a child at (0, 0.5, 0).
    const Pose toCentre{-body.centerOfMass, glm::quat(1, 0, 0, 0)};
    // With false the compound keeps no bounding-box tree over its children.
    body.compound = std::make_unique<btCompoundShape>(false);
    btScalar friction = 0;
    btScalar restitution = 0;
    body.filterGroup = 0;
    body.filterMask = 0;
    for (ColliderRecord* record : body.colliders) {
        // Triggers keep an object of their own even on a dynamic body, as inside the compound they
        // would collide as solids. A collider without a shape has nothing to add.
        if (!record->shape || record->collider->isTrigger()) {
            continue;
        }
        // A part that used to be static or kinematic may still have its own object, which would
        // otherwise stay in the world inside the new body and collide with it.
        RemoveObject(*record);
        Collider& collider = *record->collider;
        record->relative = RelativePose(rigidbody.transform(), collider.transform());
        record->childIndex = static_cast<int>(body.compoundChildren.size());
        // Sync builds standalone objects after the bodies; clearing the mark keeps it from
        // visiting this part again.
        record->objectDirty = false;
        record->pushedVersion = collider.transform().version();
        body.compoundChildren.push_back(record);
        body.compound->addChildShape(ToBullet(toCentre * record->relative * record->shape->offset),
                                     record->shape->shape.get());
        // Bullet keeps one friction and one restitution for the whole body, so the parts are
        // averaged: 0.6 and 0.2 give 0.4, whichever part touches.
        friction += collider.material().friction;
        restitution += collider.material().bounciness;
        const int layer = collider.gameObject().layer();
        record->filterGroup = LayerBit(layer);
        record->filterMask = static_cast<int>(engine_.layers().CollisionMask(layer));
        // The broadphase knows only the body as a whole, so it gets the union of its parts' layers
        // and masks. CollectContacts later checks the exact layers of the two parts that touched.
        body.filterGroup |= record->filterGroup;
        body.filterMask |= record->filterMask;
    }
    const float mass = rigidbody.mass();
    btVector3 inertia(mass, mass, mass);
    if (!body.compoundChildren.empty()) {
        const auto count = static_cast<btScalar>(body.compoundChildren.size());
        friction /= count;
        restitution /= count;
        // Bullet works a compound's inertia out from its bounding box, not from the separate
        // parts.
        body.compound->calculateLocalInertia(mass, inertia);
    } else {
        // A body without colliders turns like a unit cube of its mass.
        inertia *= btScalar(1.0 / 6.0);
        friction = PhysicsMaterial{}.friction;
        restitution = PhysicsMaterial{}.bounciness;
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.compound.get(), inertia);
    // The inverse adds the centre back: a body at (0, 2, 0) without rotation and with its centre
    // at (0, 0.5, 0) starts at (0, 2.5, 0) in Bullet. WriteBack undoes this.
    info.m_startWorldTransform = ToBullet(WorldPose(rigidbody.transform()) * toCentre.Inverse());
    info.m_friction = friction;
    info.m_restitution = restitution;
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserIndex(static_cast<int>(EntryKind::Body));
    body.body->setUserPointer(&body);
    // Bullet counts every step towards sleep; SettleBodies restarts the count whenever the body moves.
    body.body->setSleepingThresholds(BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    body.restPose = ToPose(body.body->getWorldTransform());
    body.restTime = 0;
    // These come from the teardown, or from velocities set before the body had a Bullet body.
    body.body->setLinearVelocity(ToBullet(rigidbody.velocity_));
    body.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    world_->addRigidBody(body.body.get(), body.filterGroup, body.filterMask);
    // Must follow addRigidBody, which gives the body the world's gravity; applied earlier, the
    // zero gravity of a body that does not use it would be overwritten.
    ApplyFlags(body);
}

void BulletScene::ApplyFlags(BodyRecord& body) {
    body.flagsDirty = false;
    // A kinematic body has no Bullet body, and these settings do not apply to its parts.
    if (!body.body) {
        return;
    }
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& bullet = *body.body;
    // A factor of 0 makes forces and impulses change nothing on that axis. It does not stop motion
    // the body already has, so the velocities are cleared separately below.
    const btScalar free = rigidbody.frozen() ? 0 : 1;
    bullet.setLinearFactor(btVector3(free, free, free));
    bullet.setAngularFactor(btVector3(free, free, free));
    if (rigidbody.frozen()) {
        bullet.setLinearVelocity(btVector3(0, 0, 0));
        bullet.setAngularVelocity(btVector3(0, 0, 0));
    }
    // The flag keeps Bullet from handing the body the world's gravity later, while setGravity
    // changes what it feels now. Both are needed, in either direction.
    if (rigidbody.useGravity()) {
        bullet.setFlags(bullet.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        bullet.setGravity(world_->getGravity());
    } else {
        bullet.setFlags(bullet.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        bullet.setGravity(btVector3(0, 0, 0));
    }
    // Smallest side of the compound's box in its own frame. A side of 0.2 gives a sweep radius of
    // 0.08; a thickness of 0 switches sweeping off for this body.
    btScalar thickness = 0;
    if (rigidbody.continuousCollision() && !body.compoundChildren.empty()) {
        btVector3 low;
        btVector3 high;
        body.compound->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        thickness = std::min({size.x(), size.y(), size.z()});
    }
    // A body that moves more than half its thickness in a step is swept with a sphere inside it. Bullet
    // sweeps only convex shapes and ours is a compound, so SweepFastBodies does the sweeping.
    body.sweepRadius = thickness * btScalar(0.4);
    bullet.activate();
}

// Tells which colliders get a Bullet object of their own: static ones, parts of a kinematic body,
// and triggers anywhere. Solid parts of a dynamic body live in its compound instead.
bool BulletScene::Standalone(const ColliderRecord& record) const {
    if (!record.shape) {
        return false;
    }
    const bool dynamicBody = record.body != nullptr && !record.body->rigidbody->isKinematic();
    return !dynamicBody || record.collider->isTrigger();
}

void BulletScene::BuildObject(ColliderRecord& record) {
    record.objectDirty = false;
    // The old object goes even when no new one follows, as for a collider that has just become
    // part of a dynamic body's compound.
    RemoveObject(record);
    if (!Standalone(record)) {
        return;
    }
    Collider& collider = *record.collider;
    btCollisionShape* shape = record.shape->shape.get();
    const bool trigger = collider.isTrigger();
    // A trigger on a kinematic body is left out: it pushes nothing, so it needs no velocity and
    // stays a plain collision object.
    const bool kinematicPart = record.body != nullptr && !trigger;
    if (kinematicPart) {
        // A rigid body, so that Bullet takes its velocity from how far it moved and pushes what it meets.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        record.object = std::make_unique<btRigidBody>(info);
    } else {
        record.object = std::make_unique<btCollisionObject>();
        record.object->setCollisionShape(shape);
    }
    btCollisionObject& object = *record.object;
    int flags =
        record.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) {
        // Contacts are still found, which is how the trigger reports, but the solver does not push
        // anything apart.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    const btTransform pose = ToBullet(WorldPose(collider.transform()) * record.shape->offset);
    // Both poses start equal. Bullet takes a kinematic part's velocity from the difference between
    // them, and a default second pose would look like a jump from the world's origin.
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    object.setFriction(collider.material().friction);
    object.setRestitution(collider.material().bounciness);
    // The index tells what kind of record the pointer below leads to. Waker reads it before
    // casting the pointer.
    object.setUserIndex(static_cast<int>(EntryKind::Collider));
    object.setUserPointer(&record);
    // A static collider sleeps, so that bodies asleep on it are left out of the contact tests; whatever
    // rides on a body stays awake and is tested against everything it overlaps.
    object.forceActivationState(record.body == nullptr ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    const int layer = collider.gameObject().layer();
    record.filterGroup = LayerBit(layer);
    record.filterMask = static_cast<int>(engine_.layers().CollisionMask(layer));
    if (kinematicPart) {
        world_->addRigidBody(static_cast<btRigidBody*>(&object), record.filterGroup, record.filterMask);
    } else {
        world_->addCollisionObject(&object, record.filterGroup, record.filterMask);
    }
    record.pushedVersion = collider.transform().version();
    // Bodies asleep where a static collider appears must notice it. This comes after the object
    // was added, because the search needs its broadphase box.
    if (record.body == nullptr) {
        WakeAround(object);
    }
}

void BulletScene::RemoveObject(ColliderRecord& record) {
    if (record.object) {
        // The order matters: the wake needs the broadphase box, and the world must drop its
        // pointer before the object is destroyed.
        WakeAround(*record.object);
        RemoveFromWorld(*world_, *record.object);
        record.object.reset();
    }
}

namespace {

// Wakes the dynamic body the collider rides on, if any.
void Wake(const ColliderRecord& record) {
    if (record.body != nullptr && record.body->body) {
        record.body->body->activate();
    }
}

// Wakes every dynamic body whose box, or whose riding trigger's box, overlaps the one it is given.
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object == nullptr) {
            return true;
        }
        if (KindOf(*object) == EntryKind::Body) {
            object->activate();
        } else if (KindOf(*object) == EntryKind::Collider) {
            // A trigger riding on a dynamic body has its own object, so its record leads to the
            // body that has to wake. Static and kinematic colliders have no such body and are left
            // alone.
            Wake(*static_cast<const ColliderRecord*>(object->getUserPointer()));
        }
        return true;
    }
};

}  // namespace

// Searches with the box the broadphase last stored. PushObject relies on this: called before a
// move it finds the bodies around the old place, called after it those around the new one.
void BulletScene::WakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) {
        return;
    }
    Waker waker;
    broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, waker);
}

// [SECTION] sync ----------------------------------------------------------------------------------------

void BulletScene::Sync() {
    if (attachmentsDirty_) {
        attachmentsDirty_ = false;
        for (auto& record : colliders_) {
            Reattach(*record);
        }
    }
    for (auto& record : colliders_) {
        const Transform& transform = record->collider->transform();
        // Nothing here updates pushedVersion, so the push loops below still see the change and
        // move the object.
        if (transform.version() != record->pushedVersion) {
            Reattach(*record);  // its parent may have changed
            if (transform.lossyScale() != record->builtScale) {
                record->shapeDirty = true;
            }
        }
        if (record->shapeDirty) {
            RebuildShape(*record);
        }
    }
    // The order of these passes is fixed: bodies need finished shapes, and standalone objects come
    // after the bodies because building a body decides which colliders it takes in. Reattach and
    // RebuildShape above may mark bodies dirty as well, so they have to be done by now.
    for (auto& body : bodies_) {
        if (body->dirty) {
            BuildBody(*body);
        } else if (body->flagsDirty) {
            ApplyFlags(*body);
        }
    }
    for (auto& record : colliders_) {
        if (record->objectDirty) {
            BuildObject(*record);
        }
    }
    // Whatever was built in this sync already recorded its transform's version, so these two loops
    // only move what existed before.
    for (auto& body : bodies_) {
        PushBody(*body);
    }
    for (auto& record : colliders_) {
        PushObject(*record);
    }
    RefreshFilters();
}

void BulletScene::PushBody(BodyRecord& body) {
    if (!body.body) {
        return;
    }
    const Transform& transform = body.rigidbody->transform();
    if (transform.version() != body.pushedVersion) {
        // A written transform teleports the body; its velocity stays.
        const btTransform pose =
            ToBullet(WorldPose(transform) * Pose{body.centerOfMass, glm::quat(1, 0, 0, 0)});
        body.body->setWorldTransform(pose);
        body.body->setInterpolationWorldTransform(pose);
        body.body->activate();
        // Bullet would refresh the box during the next step only, but a ray cast before then must
        // find the body at its new place.
        world_->updateSingleAabb(body.body.get());
        body.pushedVersion = transform.version();
    }
    bool moved = false;
    const Pose toCentre{-body.centerOfMass, glm::quat(1, 0, 0, 0)};
    for (ColliderRecord* child : body.compoundChildren) {
        const Transform& part = child->collider->transform();
        if (part.version() == child->pushedVersion) {
            continue;
        }
        child->pushedVersion = part.version();
        const Pose relative = RelativePose(transform, part);
        // When body and part move together, the part has a new version but the same place within
        // the body, and the compound needs no change.
        if (relative == child->relative) {
            continue;
        }
        child->relative = relative;
        // The false puts off recomputing the compound's bounds; they are worked out once after the
        // loop instead of for every part.
        body.compound->updateChildTransform(child->childIndex,
                                            ToBullet(toCentre * relative * child->shape->offset), false);
        moved = true;
    }
    if (moved) {
        body.compound->recalculateLocalAabb();
        body.body->activate();
        world_->updateSingleAabb(body.body.get());
    }
}

void BulletScene::PushObject(ColliderRecord& record) {
    if (!record.object) {
        return;
    }
    const Transform& transform = record.collider->transform();
    if (transform.version() == record.pushedVersion) {
        return;
    }
    record.pushedVersion = transform.version();
    // A static collider that moves wakes the bodies it leaves and the ones it comes to; what rides on a
    // body is awake and tested every step anyway.
    const bool wakes = record.body == nullptr;
    // First around the old box, for bodies that lose their support, and again after the move for
    // those the collider now reaches.
    if (wakes) {
        WakeAround(*record.object);
    }
    const btTransform pose = ToBullet(WorldPose(transform) * record.shape->offset);
    record.object->setWorldTransform(pose);
    // A kinematic part keeps where it was, so that Bullet gives it the velocity of the move.
    if (btRigidBody::upcast(record.object.get()) == nullptr) {
        record.object->setInterpolationWorldTransform(pose);
    }
    // Keeps the broadphase box current for the second wake below and for rays cast before the next
    // step.
    world_->updateSingleAabb(record.object.get());
    if (wakes) {
        WakeAround(*record.object);
    }
}

// Neither a layer change nor an edit of the layer table marks a record here, so each sync compares
// the current values with the stored ones and touches Bullet only where they differ.
void BulletScene::RefreshFilters() {
    const LayerTable& layers = engine_.layers();
    for (auto& record : colliders_) {
        const int layer = record->collider->gameObject().layer();
        int group = LayerBit(layer);
        int mask = static_cast<int>(layers.CollisionMask(layer));
        if (group == record->filterGroup && mask == record->filterMask) {
            continue;
        }
        record->filterGroup = group;
        record->filterMask = mask;
        btCollisionObject* object = record->object.get();
        if (object == nullptr && record->inCompound()) {
            BodyRecord& body = *record->body;
            // A compound part has no proxy of its own, so the body's union is formed anew from the
            // parts' stored bits. Parts on layers 1 and 3 give the group 2 | 8 = 10.
            body.filterGroup = 0;
            body.filterMask = 0;
            for (const ColliderRecord* child : body.compoundChildren) {
                body.filterGroup |= child->filterGroup;
                body.filterMask |= child->filterMask;
            }
            object = body.body.get();
            group = body.filterGroup;
            mask = body.filterMask;
        }
        if (object != nullptr && object->getBroadphaseHandle() != nullptr) {
            // New filters drop the object's pairs and make them anew, which only a contact test refills.
            WakeAround(*object);
            object->getBroadphaseHandle()->m_collisionFilterGroup = group;
            object->getBroadphaseHandle()->m_collisionFilterMask = mask;
            world_->refreshBroadphaseProxy(object);
        }
    }
}

// [SECTION] the step ------------------------------------------------------------------------------------

void BulletScene::ApplyMoves() {
    for (auto& body : bodies_) {
        Rigidbody& rigidbody = *body->rigidbody;
        Transform& transform = rigidbody.transform();
        // The target is written to the transform, so it takes the same path as any other written
        // pose: a dynamic body is teleported by the sync, while a kinematic one gets its velocity
        // from the distance moved.
        if (rigidbody.movePosition_) {
            transform.SetPosition(*rigidbody.movePosition_);
            rigidbody.movePosition_.reset();
        }
        if (rigidbody.moveRotation_) {
            transform.SetRotation(*rigidbody.moveRotation_);
            rigidbody.moveRotation_.reset();
        }
    }
}

void BulletScene::PrepareBodies(float dt) {
    for (auto& body : bodies_) {
        Rigidbody& rigidbody = *body->rigidbody;
        if (rigidbody.isKinematic()) {
            const Pose now = WorldPose(rigidbody.transform());
            body->kinematicVelocity = glm::vec3(0);
            body->kinematicAngularVelocity = glm::vec3(0);
            // In its first step as a kinematic body there is no earlier pose to compare with, and
            // the velocity stays zero. Afterwards a move of 0.1 m in a step of 0.02 s gives 5 m/s.
            if (body->hasLastPose && dt > 0) {
                body->kinematicVelocity = (now.position - body->lastPose.position) / dt;
                glm::quat turn = now.rotation * glm::inverse(body->lastPose.rotation);
                // A quaternion and its negative are the same rotation, but a negative w describes
                // the long way round. Flipping it turns a measured 350 degrees into 10 degrees the
                // other way, which keeps the speed right.
                if (turn.w < 0) {
                    turn = -turn;
                }
                body->kinematicAngularVelocity = glm::axis(turn) * (glm::angle(turn) / dt);
            }
            body->lastPose = now;
            body->hasLastPose = true;
            body->stepVelocity = body->kinematicVelocity;
        } else if (body->body) {
            btRigidBody& bullet = *body->body;
            // Otherwise a body that turns kinematic again later would measure its first move from
            // a pose of long ago.
            body->hasLastPose = false;
            if (rigidbody.frozen()) {
                bullet.setLinearVelocity(btVector3(0, 0, 0));
                bullet.setAngularVelocity(btVector3(0, 0, 0));
            }
            // Taken before this step's pushes and contacts, because contact reports give the speed
            // at which the two sides met, not what the solver left of it.
            body->stepVelocity = ToGlm(bullet.getLinearVelocity());
            body->stepStart = bullet.getWorldTransform();
            const glm::vec3 zero(0);
            const bool pushed = rigidbody.force_ != zero || rigidbody.impulse_ != zero ||
                                rigidbody.torque_ != zero || rigidbody.torqueImpulse_ != zero;
            // Bullet does not integrate a sleeping body, so the push would be lost without waking
            // it first.
            if (pushed && !rigidbody.frozen()) {
                bullet.activate();
            }
            // Read after the wake above, so a pushed body counts as awake and WriteBack does not
            // skip it.
            body->asleepAtStart = !bullet.isActive();
            if (!rigidbody.frozen()) {
                // For a mass of 2 and a step of 0.02 s, a force of 10 adds 0.1 m/s, while an
                // impulse of 10 adds 5 m/s at once.
                bullet.applyCentralForce(ToBullet(rigidbody.force_));
                bullet.applyCentralImpulse(ToBullet(rigidbody.impulse_));
                bullet.applyTorque(ToBullet(rigidbody.torque_));
                bullet.applyTorqueImpulse(ToBullet(rigidbody.torqueImpulse_));
            }
        }
        // Cleared for kinematic and frozen bodies too, so pushes do not pile up and burst out when
        // such a body is released.
        rigidbody.force_ = rigidbody.impulse_ = rigidbody.torque_ = rigidbody.torqueImpulse_ = glm::vec3(0);
    }
}

// Moves are written before Sync so that they count in this step, and PrepareBodies follows Sync
// because that may rebuild bodies. The sweep can pull a body back, so it comes before the rest
// test and the write-back. Callbacks go last, when the transforms already show the result.
void BulletScene::Step(float dt) {
    ApplyMoves();
    Sync();
    PrepareBodies(dt);
    // Exactly one internal step of dt, whatever dt is: the engine already runs fixed steps.
    world_->stepSimulation(dt, 1, dt);
    SweepFastBodies();
    SettleBodies(dt);
    WriteBack();
    CollectContacts();
    tracker_.Deliver();
}

void BulletScene::WriteBack() {
    for (auto& body : bodies_) {
        // A body that slept through the whole step has not moved.
        if (!body->body || body->rigidbody->frozen() || (body->asleepAtStart && !body->body->isActive())) {
            continue;
        }
        // Goes back from the centre of mass to the object's origin: a Bullet pose at (0, 2.5, 0)
        // without rotation and with its centre at (0, 0.5, 0) gives a transform at (0, 2, 0).
        const Pose pose =
            ToPose(body->body->getWorldTransform()) * Pose{-body->centerOfMass, glm::quat(1, 0, 0, 0)};
        body->rigidbody->transform().SetPositionAndRotation(pose.position, pose.rotation);
    }
    // Only now, once every body (nested ones too) has written its pose, do the versions settle.
    for (auto& body : bodies_) {
        if (!body->body) {
            continue;
        }
        // The write above raised the transform's version. Unless it is recorded as pushed, the
        // next Sync would take it for a written teleport and wake the body each step.
        body->pushedVersion = body->rigidbody->transform().version();
        for (ColliderRecord* child : body->compoundChildren) {
            child->pushedVersion = child->collider->transform().version();
        }
    }
    // Triggers riding on a dynamic body have objects of their own, which Bullet does not move
    // along; they catch up with the pose just written.
    for (auto& record : colliders_) {
        PushObject(*record);
    }
}

namespace {

// The nearest solid surface a fast body's sweep meets, leaving out the body itself, triggers, pairs the
// filter rejects and surfaces it moves away from.
struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
    SweepHit(btRigidBody& body, const btOverlapFilterCallback& filter, const btVector3& from,
             const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          body_(body),
          self_(body.getBroadphaseHandle()),
          filter_(filter),
          motion_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The sweep starts inside the body's own compound, so that must not count. Triggers have
        // no contact response and let the body through.
        if (object == &body_ || !object->hasContactResponse()) {
            return false;
        }
        return filter_.needBroadphaseCollision(proxy, self_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the motion leaves or slides along must not stop the body, as with the floor
        // under a fast slide. Returning 1 drops this hit without shortening the sweep, so a
        // surface further on can still be found.
        if (normal.dot(motion_) >= 0) {
            return btScalar(1);
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btRigidBody& body_;
    btBroadphaseProxy* self_;
    const btOverlapFilterCallback& filter_;
    btVector3 motion_;
};

}  // namespace

void BulletScene::SweepFastBodies() {
    for (auto& body : bodies_) {
        Rigidbody& rigidbody = *body->rigidbody;
        if (!body->body || !rigidbody.continuousCollision() || rigidbody.frozen() || body->sweepRadius <= 0) {
            continue;
        }
        btRigidBody& bullet = *body->body;
        const btVector3 from = body->stepStart.getOrigin();
        const btVector3 to = bullet.getWorldTransform().getOrigin();
        // 0.4 times 1.25 is 0.5, so the threshold is half the thickness: a body 0.2 thick is swept
        // once it moves more than 0.1 in a step. Slower ones are left to the ordinary contacts.
        const btScalar threshold = body->sweepRadius * btScalar(1.25);
        if ((to - from).length2() <= threshold * threshold) {
            continue;
        }
        const btSphereShape sphere(body->sweepRadius);
        SweepHit hit(bullet, filter_, from, to);
        const btQuaternion turn = bullet.getWorldTransform().getRotation();
        world_->convexSweepTest(&sphere, btTransform(turn, from), btTransform(turn, to), hit);
        if (!hit.hasHit()) {
            continue;
        }
        // Stop where the sweep met the surface; the velocity stays, so the next step's contact stops it.
        btTransform pose = bullet.getWorldTransform();
        // The fraction is the part of the way covered before the hit: with 0.25 on a path of 2 m
        // the body is put 0.5 m from its start. It keeps the rotation it had at the end of the
        // step.
        pose.setOrigin(from.lerp(to, hit.m_closestHitFraction));
        bullet.setWorldTransform(pose);
        bullet.setInterpolationWorldTransform(pose);
    }
}

void BulletScene::SettleBodies(float dt) {
    for (auto& body : bodies_) {
        if (!body->body || !body->body->isActive()) {
            continue;
        }
        btRigidBody& bullet = *body->body;
        const Pose now = ToPose(bullet.getWorldTransform());
        // Anything that woke the body set its count back to nought.
        const bool woken = bullet.getDeactivationTime() < body->restTime + dt * 0.5f;
        // Measured from the pose where the rest began, not from the last step, so slow motion adds
        // up. A slide of 6 mm/s passes the centimetre after about 1.7 s, before the two seconds
        // are over, and stays awake.
        const bool moved = glm::distance(now.position, body->restPose.position) > kRestDrift ||
                           glm::angle(now.rotation * glm::inverse(body->restPose.rotation)) > kRestTurn;
        if (!woken && !moved) {
            body->restTime = bullet.getDeactivationTime();
            continue;
        }
        body->restPose = now;
        body->restTime = 0;
        bullet.setDeactivationTime(0);
        // Bullet may already have marked the body as ready to sleep in this step. Resetting the
        // count alone would leave that mark, and the body could fall asleep while moving.
        if (bullet.getActivationState() == WANTS_DEACTIVATION) {
            bullet.setActivationState(ACTIVE_TAG);
        }
    }
}

glm::vec3 BulletScene::StepVelocity(const ColliderRecord& record) const {
    return record.body != nullptr ? record.body->stepVelocity : glm::vec3(0);
}

void BulletScene::CollectContacts() {
    const LayerTable& layers = engine_.layers();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject& first = *manifold.getBody0();
        const btCollisionObject& second = *manifold.getBody1();
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // The index tells which child of a compound touched, so the contact goes to a collider
            // and not just to the body. Points without two different colliders are skipped.
            ColliderRecord* a = ColliderAt(first, point.m_index0);
            ColliderRecord* b = ColliderAt(second, point.m_index1);
            if (a == nullptr || b == nullptr || a == b) {
                continue;
            }
            Collider& colliderA = *a->collider;
            Collider& colliderB = *b->collider;
            // Start comes before a component's first physics callback, and never in the step it was made.
            if (!colliderA.started() || !colliderB.started()) {
                continue;
            }
            const bool trigger = colliderA.isTrigger() || colliderB.isTrigger();
            // Solid pairs count slightly before they touch, triggers only once they overlap: a gap
            // of 0.005 is a contact between solids but no trigger entry.
            const btScalar reach = trigger ? btScalar(0) : btScalar(PhysicsWorld::kContactOffset);
            // Written as a negated comparison so that a distance that is NaN is skipped as well.
            if (!(point.getDistance() < reach)) {
                continue;
            }
            // Parts of one body can sit on different layers; the broadphase only saw their union.
            if (!layers.Collides(colliderA.gameObject().layer(), colliderB.gameObject().layer())) {
                continue;
            }
            // Only the entry wakes. Doing it for every contact would keep a body that lies inside
            // a trigger from ever falling asleep.
            if (trigger && !tracker_.Touching(colliderA, colliderB)) {
                // Entering a trigger wakes a sleeping body, so that whatever the trigger's owner does with it
                // next acts on a body in the simulation.
                Wake(*a);
                Wake(*b);
            }
            // Bullet's normal points from the second object towards the first, so the normal times
            // the applied impulse is the push that colliderA received.
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            // Bullet gives one point on each surface; the contact reported is the middle between
            // them.
            const ContactPoint contact{
                (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f, normal,
                point.getDistance()};
            tracker_.Add(colliderA, colliderB, trigger, contact, normal * point.getAppliedImpulse(),
                         StepVelocity(*a), StepVelocity(*b));
        }
    }
}

// [SECTION] gravity and queries -------------------------------------------------------------------------

glm::vec3 BulletScene::gravity() const {
    return ToGlm(world_->getGravity());
}

void BulletScene::SetGravity(glm::vec3 gravity) {
    world_->setGravity(ToBullet(gravity));
    // Bullet passes a new gravity on to awake bodies only, so it is set on each body here as well,
    // and the sleeping ones are woken to fall the new way. Bodies that do not use gravity are left
    // asleep.
    for (auto& body : bodies_) {
        if (body->body && body->rigidbody->useGravity()) {
            body->body->setGravity(ToBullet(gravity));
            body->body->activate();
        }
    }
}

std::vector<RayCandidate> BulletScene::CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                               std::uint32_t layerMask, bool all) {
    // The query below reads the broadphase directly, so boxes have to match transforms written
    // since the last step. Because of this a ray cast may build, rebuild or wake bodies.
    Sync();
    RayQuery query(origin, direction, maxDistance, layerMask, all);
    query.Run(*broadphase_);
    return query.TakeHits();
}

}  // namespace kiln::detail
