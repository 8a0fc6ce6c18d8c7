#include "engine/core/LayerTable.h"

#include "engine/core/Log.h"

namespace kiln {

namespace {
bool Valid(int layer) {
    return layer >= 0 && layer < LayerTable::kCount;
}
}  // namespace

LayerTable::LayerTable(Log& log) : log_(log) {
    names_[kDefault] = "Default";
    names_[kIgnoreRaycast] = "Ignore Raycast";
    collides_.fill(~0u);
}

void LayerTable::SetName(int layer, std::string name) {
    if (!Valid(layer)) {
        log_.Error("LayerTable: no layer {} for \"{}\"", layer, name);
        return;
    }
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty query would otherwise match the first unnamed
    // one. With duplicate names the lowest index wins.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string_view LayerTable::LayerToName(int layer) const {
    return Valid(layer) ? std::string_view(names_[static_cast<std::size_t>(layer)]) : std::string_view();
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            log_.Error("LayerTable: unknown layer \"{}\"", name);
            return 0;
        }
        // The unsigned 1 keeps the shift well defined for layer 31. Layers 0 and 2 together give
        // binary 101, which is 5.
        mask |= 1u << layer;
    }
    return mask;
}

bool LayerTable::Collides(int a, int b) const {
    if (!Valid(a) || !Valid(b)) {
        return false;
    }
    return (collides_[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

void LayerTable::SetCollides(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) {
        return;
    }
    // Both rows are written so that Collides(a, b) and Collides(b, a) agree; with a equal to b the
    // same bit is set twice.
    auto set = [collide](std::uint32_t& bits, int layer) {
        bits = collide ? (bits | 1u << layer) : (bits & ~(1u << layer));
    };
    set(collides_[static_cast<std::size_t>(a)], b);
    set(collides_[static_cast<std::size_t>(b)], a);
}

std::uint32_t LayerTable::CollisionMask(int layer) const {
    return Valid(layer) ? collides_[static_cast<std::size_t>(layer)] : 0;
}

}  // namespace kiln
