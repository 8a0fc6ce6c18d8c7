/*
 * Simulates an object detector by testing sample points on the room's pieces against a camera. The
 * constructor does the costly part once, spreading samples over each detectable piece and
 * gathering the category names. Detect then only reads that data: it counts the samples of each
 * piece that the camera sees unobstructed, turns the count and the nearest distance into a
 * confidence, and returns the objects with the most confident first.
 */
#include "engine/ar/ObjectDetector.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "engine/ar/CameraPose.h"
#include "engine/ar/RoomRaycaster.h"
#include "engine/ar/VirtualRoom.h"

namespace kiln {
namespace {

// Samples sit this far off their surface, so that the ray to one does not stop at its own triangle.
constexpr float kLift = 0.01f;

}  // namespace

ObjectDetector::ObjectDetector(const VirtualRoom& room, const RoomRaycaster& rays)
    : room_(room), rays_(rays) {
    std::set<std::string> names;
    for (std::size_t p = 0; p < room.pieces().size(); ++p) {
        const RoomPiece& piece = room.pieces()[p];
        if (!Detectable(piece.category) || piece.triangleCount == 0) {
            continue;
        }
        names.insert(piece.category);
        for (const auto& [other, share] : piece.confusions) {
            names.insert(other);
        }
        // Samples spread by area: the centroid of the triangle that holds each of evenly spaced shares of
        // the piece's whole area.
        std::vector<float> running;
        float total = 0;
        for (std::uint32_t t = piece.firstTriangle; t < piece.firstTriangle + piece.triangleCount; ++t) {
            total += 0.5f * glm::length(glm::cross(room.Vertex(t, 1) - room.Vertex(t, 0),
                                                   room.Vertex(t, 2) - room.Vertex(t, 0)));
            running.push_back(total);
        }
        Piece entry{static_cast<std::uint32_t>(p), {}};
        // One past the last triangle, so it equals no real result and the first share is never
        // taken for a repeat.
        std::size_t last = running.size();
        for (int s = 0; s < kSamplesPerPiece && total > 0; ++s) {
            // Shares sit mid-interval. With areas 1 and 3 and four shares, they fall at 0.5, 1.5,
            // 2.5 and 3.5: the first picks triangle 0, the rest triangle 1, which gives two
            // samples.
            const float share = (static_cast<float>(s) + 0.5f) / kSamplesPerPiece * total;
            const auto found = static_cast<std::size_t>(
                std::lower_bound(running.begin(), running.end(), share) - running.begin());
            if (found == last || found >= running.size()) {
                continue;  // a big triangle holds several shares: one sample is enough
            }
            last = found;
            const std::size_t t = piece.firstTriangle + found;
            const glm::vec3 n = room.FaceNormal(t);
            const glm::vec3 centroid = (room.Vertex(t, 0) + room.Vertex(t, 1) + room.Vertex(t, 2)) / 3.0f;
            entry.samples.push_back({centroid + n * kLift, n});
        }
        // A piece without area has no samples and is left out, which also keeps the division by
        // the sample count in Detect from meeting zero.
        if (!entry.samples.empty()) {
            pieces_.push_back(std::move(entry));
        }
    }
    // The set has already removed duplicates and sorted the names, so the list does not depend on
    // the order of the pieces.
    categories_.assign(names.begin(), names.end());
}

std::vector<ArDetectedObject> ObjectDetector::Detect(const CameraPose& camera) const {
    struct Found {
        ArDetectedObject object;
        std::size_t order;
    };
    std::vector<Found> found;
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
        const Piece& piece = pieces_[p];
        int visible = 0;
        glm::vec2 lo(1e9f);
        glm::vec2 hi(-1e9f);
        float nearest = INFINITY;
        for (const Sample& sample : piece.samples) {
            const glm::vec3 toSample = sample.point - camera.position;
            const float distance = glm::length(toSample);
            // The cheap tests come before the ray: range, then a surface facing away from the
            // camera (normal and view direction not opposed), then the image bounds.
            if (distance > kMaxDistance || glm::dot(sample.normal, toSample) >= 0 ||
                !camera.Sees(sample.point)) {
                continue;
            }
            const std::optional<RoomHit> hit = rays_.Raycast(camera.position, toSample, distance);
            // Hits on the piece itself do not hide its sample, nor do hits within 3 cm of it: at 2
            // m, another piece hides the sample only when hit nearer than 1.97 m.
            if (hit && hit->piece != piece.index && hit->distance < distance - 0.03f) {
                continue;  // something else stands in front of it
            }
            ++visible;
            nearest = std::min(nearest, distance);
            const glm::vec3 v = camera.ToViewport(sample.point);
            lo = glm::min(lo, glm::vec2(v));
            hi = glm::max(hi, glm::vec2(v));
        }
        if (visible == 0) {
            continue;
        }
        // Seeing 40% of the samples already counts as fully shown, since a solid object hides its
        // far side.
        const float shown =
            std::min(1.0f, 2.5f * static_cast<float>(visible) / static_cast<float>(piece.samples.size()));
        // Full up to 1.5 m, then falling by 0.1 a metre to 0.5 at 6.5 m and beyond.
        const float closeness = std::clamp(1.15f - 0.1f * nearest, 0.5f, 1.0f);
        // With 4 of 20 samples visible and the nearest at 3 m, shown is 0.5 and closeness 0.85, so
        // confidence is 0.45 + 0.5 * 0.425 = 0.66.
        const float confidence = std::clamp(0.45f + 0.5f * shown * closeness, 0.0f, 0.97f);

        const RoomPiece& roomPiece = room_.pieces()[piece.index];
        ArDetectedObject object;
        object.pieceName = roomPiece.name;
        lo = glm::clamp(lo, glm::vec2(0), glm::vec2(1));
        hi = glm::clamp(hi, glm::vec2(0), glm::vec2(1));
        // Spans the visible samples only, in viewport units with y up, so it shrinks as the piece
        // gets covered.
        object.rect = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        object.categorizations.push_back({roomPiece.category, confidence});
        for (const auto& [other, share] : roomPiece.confusions) {
            object.categorizations.push_back({other, std::clamp(confidence * share, 0.0f, 1.0f)});
        }
        // The piece's own category was pushed first, and a stable sort keeps it ahead of a
        // confusion with equal confidence.
        std::stable_sort(
            object.categorizations.begin(), object.categorizations.end(),
            [](const ArCategorization& a, const ArCategorization& b) { return a.confidence > b.confidence; });
        found.push_back({std::move(object), p});
    }
    // Each object has at least its own category, so front() is valid and holds its best
    // confidence; ties keep the room's piece order.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.object.categorizations.front().confidence > b.object.categorizations.front().confidence;
    });
    std::vector<ArDetectedObject> out;
    out.reserve(found.size());
    for (Found& f : found) {
        out.push_back(std::move(f.object));
    }
    return out;
}

}  // namespace kiln
