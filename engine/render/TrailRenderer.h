#pragma once

#include <deque>
#include <limits>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kiln {

// A ribbon behind a moving object: it keeps a point each time the object has moved minVertexDistance,
// drops points older than `time` seconds (never, when time is infinite), and draws them as a strip that
// faces the camera, from startWidth and startColor at the object to endWidth and endColor at the tail.
class TrailRenderer : public Drawable {
public:
    static constexpr float kInfinite = std::numeric_limits<float>::infinity();
    // A trail that never fades stops keeping points beyond this many, dropping the oldest.
    static constexpr std::size_t kMaxPoints = 20000;

    TrailRenderer();
    ~TrailRenderer() override;

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    void SetWidth(float width) { startWidth_ = endWidth_ = width; }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color color) { endColor_ = color; }
    void SetColor(Color color) { startColor_ = endColor_ = color; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    Ref<Material> sharedMaterial() const { return material_; }
    void SetSharedMaterial(Ref<Material> material) { material_ = std::move(material); }

    // Kept points, oldest first, then the object's position.
    std::size_t positionCount() const;
    glm::vec3 GetPosition(std::size_t index) const;
    void Clear();

    void PrepareFrame() override;
    void Submit(DrawContext& context) override;

private:
    struct Point {
        glm::vec3 position;
        float born;
    };

    float time_ = 5;
    float startWidth_ = 1;
    float endWidth_ = 1;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    Ref<Material> material_;
    std::deque<Point> points_;
    glm::vec3 head_{0};
    bool hasHead_ = false;
    float now_ = 0;
    std::unique_ptr<Mesh> strip_;
};

}  // namespace kiln
