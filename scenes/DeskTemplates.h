#pragma once

#include <string_view>

namespace kiln {
class Engine;
}

namespace wispdeck {

// The desk and what stands on it, by template name: the desk itself, its monitor, the ten equipment
// items and the three media props.
namespace DeskTemplates {
inline constexpr std::string_view kDesk = "Desk/desk";
inline constexpr std::string_view kMonitor = "Desk/monitor";
inline constexpr std::string_view kPhotograph = "Desk/photograph";
inline constexpr std::string_view kDvd = "Desk/dvd";
inline constexpr std::string_view kCassette = "Desk/cassette";
// The equipment templates go by the item's own name ("EMF", "Candle", ...).
}  // namespace DeskTemplates

void RegisterDeskTemplates(kiln::Engine& engine);

}  // namespace wispdeck
