#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kiln {

class Log;

// The 32 layers by name, the default ray mask and which layer pairs collide. kiln names layer 0
// "Default" and layer 2 "Ignore Raycast"; the game names the rest once, before its first scene.
class LayerTable {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    explicit LayerTable(Log& log);

    void SetName(int layer, std::string name);
    // -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    std::string_view LayerToName(int layer) const;
    // An unknown name logs an error and makes the whole mask empty.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    std::uint32_t defaultRayMask() const { return defaultRayMask_; }
    void SetDefaultRayMask(std::uint32_t mask) { defaultRayMask_ = mask; }

    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    std::uint32_t CollisionMask(int layer) const;

private:
    Log& log_;
    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> collides_{};
    std::uint32_t defaultRayMask_ = ~(1u << kIgnoreRaycast);
};

}  // namespace kiln
