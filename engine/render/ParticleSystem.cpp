/*
 * Simulates and draws a cloud of particles. Each Update runs Simulate, which ages and moves the
 * living, removes the expired and then turns elapsed time into new particles through Spawn; Submit
 * later rebuilds one mesh of quads from whatever is alive. Emit calls Spawn directly, so it works
 * whether or not the system is playing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace kiln {

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

// Called while already playing, this restarts the emission clock but keeps the random sequence and
// the living particles.
void ParticleSystem::Play() {
    // Seeded at the first emission, so that a seed set right after the system was made still counts.
    if (!playing_) {
        reseed_ = true;
    }
    playing_ = true;
    emittingTime_ = 0;
    pending_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

float ParticleSystem::Random01() {
    // The top 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends included.
    return static_cast<float>(random_.Next() >> 8) / 16777215.0f;
}

void ParticleSystem::Spawn() {
    // At the cap the particle is dropped before a random number is drawn, so the sequence does not
    // advance.
    if (static_cast<int>(particles_.size()) >= maxParticles) {
        return;
    }
    if (reseed_) {
        random_.Seed(randomSeed);
        reseed_ = false;
    }
    // A direction inside the cone around forward, uniform over the cap of the unit sphere.
    const float cosMax = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
    // Equal steps of the cosine cover equal areas of the sphere. At 25 degrees it runs from about
    // 0.906 to 1; at 0 degrees it is 1, straight ahead.
    const float cosTheta = 1 - Random01() * (1 - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = 2 * kPi * Random01();
    const Transform& t = transform();
    const glm::vec3 direction =
        t.forward() * cosTheta + (t.right() * std::cos(phi) + t.up() * std::sin(phi)) * sinTheta;
    // The floor on the lifetime keeps Submit's age / lifetime from dividing by zero.
    particles_.push_back({t.position(), direction * startSpeed, 0, std::max(startLifetime, 1e-4f)});
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) {
        return;
    }
    const glm::vec3 gravity(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so a step already moves by its new speed: from rest
        // under normal gravity, dt = 0.1 gives -0.981 m/s and a drop of 0.0981 m.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!isEmitting()) {
        // A system that ran its course stops playing once its last particle is gone.
        if (playing_ && particles_.empty()) {
            playing_ = false;
        }
        return;
    }
    // Fractions carry over between steps: at rate 10 and dt = 0.016 each step adds 0.16, so the
    // seventh reaches 1.12, spawns one particle and leaves 0.12. New particles start at age 0, as
    // the ageing is already done.
    pending_ += std::max(0.0f, rate) * dt;
    while (pending_ >= 1) {
        pending_ -= 1;
        Spawn();
    }
    emittingTime_ += dt;
    if (loop && emittingTime_ >= duration) {
        emittingTime_ = std::fmod(emittingTime_, std::max(duration, 1e-4f));
    }
}

void ParticleSystem::Update() {
    Simulate(engine().time().deltaTime());
}

void ParticleSystem::Submit(DrawContext& context) {
    if (particles_.empty()) {
        return;
    }
    if (!quads_) {
        quads_ = std::make_unique<Mesh>(engine());
    }
    const CameraView& view = context.view();
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    vertices.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        // Stays below 1, since Simulate removes particles that reach their lifetime. With
        // startSize 1, endSizeScale 3 and t = 0.5, half is 1 and the quad is 2 wide.
        const float t = p.age / p.lifetime;
        const float half = 0.5f * startSize * (1 + (endSizeScale - 1) * t);
        const Color c = Lerp(startColor, endColor, t);
        const glm::vec3 r = view.right * half;
        const glm::vec3 u = view.up * half;
        const auto at = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(),
                        {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u});
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        colors.insert(colors.end(), {c, c, c, c});
        // Clockwise as the camera sees it: bottom-left, top-right, bottom-right.
        triangles.insert(triangles.end(), {at, at + 2, at + 1, at, at + 3, at + 2});
    }
    quads_->Clear();
    quads_->SetVertices(std::move(vertices));
    quads_->SetUVs(std::move(uvs));
    quads_->SetColors(std::move(colors));
    quads_->SetTriangles(std::move(triangles));
    const Material* material = material_.get();
    if (material == nullptr) {
        material = &context.renderer().defaultSpriteMaterial();
    }
    // The vertices are already in world space, hence the identity matrix.
    context.Draw(*quads_, *material, glm::mat4(1));
}

}  // namespace kiln
