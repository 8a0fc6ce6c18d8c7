#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiln {
class Engine;
struct PlatformSettings;
}  // namespace kiln

namespace wispdeck {

// The addresses of the game's outside links, made from the build's link settings, and the one way the
// phone opens them.
class GameLinks {
public:
    // "privacy" or "tos"; none for any other key.
    static std::optional<std::string> PolicyPage(const kiln::PlatformSettings& settings,
                                                 std::string_view policy);
    // "discord", "x", "facebook", "instagram", "tiktok" or "youtube"; none for any other key.
    static std::optional<std::string> ProfilePage(const kiln::PlatformSettings& settings,
                                                  std::string_view social);
    static std::string SupportMail(const kiln::PlatformSettings& settings);
    static std::string StoreListing(const kiln::PlatformSettings& settings);

    // Hands the link to the engine's link service; false, with a line in the log, when there is none or
    // it refused the link.
    static bool Open(kiln::Engine& engine, std::string_view url);
};

}  // namespace wispdeck
