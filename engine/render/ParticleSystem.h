#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Xoshiro128StarStar.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kiln {

// Emits particles from its object into a cone around its forward axis at `rate` a second while playing;
// each flies straight at its start speed (pulled down by gravity x 9.81 m/s^2), fades from startColor to
// endColor and grows from startSize to startSize x endSizeScale over its lifetime, and is drawn as a
// camera-facing quad. Draws come from its own generator seeded by randomSeed, so the shared one is never
// touched. Particles live in world space: moving the object leaves them behind.
class ParticleSystem : public Drawable {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    void Play();
    // Stops emitting; the particles in the air live out their lifetimes.
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || emittingTime_ < duration); }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;
    float rate = 10;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float endSizeScale = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float gravityModifier = 0;
    // Half-angle of the emission cone, in degrees (0: straight along forward).
    float coneAngle = 25;
    int maxParticles = 1000;
    std::uint32_t randomSeed = 0;

    Ref<Material> sharedMaterial() const { return material_; }
    void SetSharedMaterial(Ref<Material> material) { material_ = std::move(material); }

    // Advances the simulation by `dt` seconds (Update does so with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Submit(DrawContext& context) override;

private:
    float Random01();
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float emittingTime_ = 0;
    float pending_ = 0;
    bool reseed_ = true;
    Xoshiro128StarStar random_;
    Ref<Material> material_;
    std::unique_ptr<Mesh> quads_;
};

}  // namespace kiln
