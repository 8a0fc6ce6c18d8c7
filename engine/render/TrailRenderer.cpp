/*
 * Records where an object has been and draws the path as a ribbon turned towards the camera.
 * PrepareFrame sets now_, drops expired points and adds new ones; Submit then walks from head to
 * tail, measures ages against that now_, and rebuilds the strip mesh for the current view.
 */
#include "engine/render/TrailRenderer.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace kiln {

TrailRenderer::TrailRenderer() = default;
TrailRenderer::~TrailRenderer() = default;

std::size_t TrailRenderer::positionCount() const {
    return points_.size() + (hasHead_ ? 1 : 0);
}

glm::vec3 TrailRenderer::GetPosition(std::size_t index) const {
    if (index < points_.size()) {
        return points_[index].position;
    }
    return head_;
}

void TrailRenderer::Clear() {
    points_.clear();
    hasHead_ = false;
}

void TrailRenderer::PrepareFrame() {
    now_ = engine().time().time();
    // Written as a negation so that NaN is reset to zero along with negative times.
    if (!(time_ >= 0)) {
        time_ = 0;
    }
    // Points are added in time order, so only the front needs testing. This runs before the
    // emitting check, so a trail that has stopped still fades.
    while (!points_.empty() && std::isfinite(time_) && now_ - points_.front().born > time_) {
        points_.pop_front();
    }
    if (!emitting_) {
        return;
    }
    head_ = transform().position();
    hasHead_ = true;
    // A newly kept point equals the head; Submit skips such duplicates, which would give a segment
    // no direction.
    if (points_.empty() || glm::distance(points_.back().position, head_) >= minVertexDistance_) {
        points_.push_back({head_, now_});
        if (points_.size() > kMaxPoints) {
            points_.pop_front();
        }
    }
}

void TrailRenderer::Submit(DrawContext& context) {
    std::vector<glm::vec3> line;
    std::vector<float> along;  // 0 at the object, 1 at the tail
    const std::size_t count = positionCount();
    for (std::size_t k = 0; k < count; ++k) {
        // Head first.
        const std::size_t index = count - 1 - k;
        const glm::vec3 p = GetPosition(index);
        if (!line.empty() && glm::distance(line.back(), p) < 1e-6f) {
            continue;
        }
        line.push_back(p);
        float age = index < points_.size() ? now_ - points_[index].born : 0.0f;
        along.push_back(std::isfinite(time_) && time_ > 0 ? std::min(1.0f, age / time_) : 0.0f);
    }
    if (line.size() < 2) {
        return;
    }
    // Without a finite, positive lifetime, age can't place a point, so its index does: five points
    // get 0, 0.25, 0.5, 0.75 and 1.
    if (!std::isfinite(time_) || time_ <= 0) {
        for (std::size_t k = 0; k < along.size(); ++k) {
            along[k] = static_cast<float>(k) / static_cast<float>(along.size() - 1);
        }
    }
    if (!strip_) {
        strip_ = std::make_unique<Mesh>(engine());
    }
    const glm::vec3 eye = context.view().position;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    for (std::size_t k = 0; k < line.size(); ++k) {
        // The direction runs from the previous point to the next, and at the ends, where one is
        // lacking, from or to the point itself.
        const glm::vec3 tangent = line[std::min(k + 1, line.size() - 1)] - line[k == 0 ? 0 : k - 1];
        glm::vec3 side = glm::cross(tangent, eye - line[k]);
        const float length = glm::length(side);
        // The cross product vanishes when the trail runs straight at the eye; a fixed up vector
        // avoids dividing by zero.
        side = length > 1e-9f ? side / length : glm::vec3(0, 1, 0);
        const float t = along[k];
        const float half = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * t);
        const Color c = Lerp(startColor_, endColor_, t);
        vertices.push_back(line[k] - side * half);
        vertices.push_back(line[k] + side * half);
        uvs.push_back({t, 0});
        uvs.push_back({t, 1});
        colors.push_back(c);
        colors.push_back(c);
    }
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        // Each point owns two vertices, so segment 1 starts at vertex 2 and its triangles are 2,
        // 3, 5 and 2, 5, 4.
        const auto a = static_cast<std::uint32_t>(k * 2);
        std::uint32_t quad[6] = {a, a + 1, a + 3, a, a + 3, a + 2};
        // Each quad's front towards the camera, by the winding rule.
        const glm::vec3 normal =
            glm::cross(vertices[quad[1]] - vertices[quad[0]], vertices[quad[2]] - vertices[quad[0]]);
        // Swapping two corners in both triangles reverses their winding together.
        if (glm::dot(normal, eye - vertices[a]) < 0) {
            std::swap(quad[1], quad[2]);
            std::swap(quad[4], quad[5]);
        }
        triangles.insert(triangles.end(), std::begin(quad), std::end(quad));
    }
    strip_->Clear();
    strip_->SetVertices(std::move(vertices));
    strip_->SetUVs(std::move(uvs));
    strip_->SetColors(std::move(colors));
    strip_->SetTriangles(std::move(triangles));
    const Material* material = material_.get();
    if (material == nullptr) {
        material = &context.renderer().defaultSpriteMaterial();
    }
    // The vertices were built from recorded positions, so no object transform is applied.
    context.Draw(*strip_, *material, glm::mat4(1));
}

}  // namespace kiln
