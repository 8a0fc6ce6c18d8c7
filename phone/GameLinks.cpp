/*
 * Builds link addresses from the platform settings and opens them through the engine's link
 * service. The builders only return text, so a caller checks for an unknown key first and then
 * passes the address to Open.
 */
#include "phone/GameLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/PlatformSettings.h"
#include "engine/device/Links.h"
#include "engine/net/HttpUrl.h"

namespace wispdeck {
namespace {

// A host given with a trailing slash must not double the path's first one.
std::string OnHost(std::string_view host, std::string_view path) {
    // Strips every trailing slash, so "host//" and "host" give the same address; an empty host
    // leaves just the path.
    while (!host.empty() && host.back() == '/') {
        host.remove_suffix(1);
    }
    return std::string(host) + std::string(path);
}

}  // namespace

std::optional<std::string> GameLinks::PolicyPage(const kiln::PlatformSettings& settings,
                                                 std::string_view policy) {
    if (policy == "privacy") {
        return OnHost(settings.policiesHost, "/policies/privacy/index.html");
    }
    if (policy == "tos") {
        return OnHost(settings.policiesHost, "/policies/terms/index.html");
    }
    return std::nullopt;
}

// Keys are matched exactly, case included. A known key returns its setting unchanged, so an empty
// setting comes back as an empty string, not as none.
std::optional<std::string> GameLinks::ProfilePage(const kiln::PlatformSettings& settings,
                                                  std::string_view social) {
    if (social == "discord") {
        return settings.profileDiscord;
    }
    if (social == "x") {
        return settings.profileX;
    }
    if (social == "facebook") {
        return settings.profileFacebook;
    }
    if (social == "instagram") {
        return settings.profileInstagram;
    }
    if (social == "tiktok") {
        return settings.profileTiktok;
    }
    if (social == "youtube") {
        return settings.profileYoutube;
    }
    return std::nullopt;
}

std::string GameLinks::SupportMail(const kiln::PlatformSettings& settings) {
    return "mailto:" + settings.supportAddress;
}

// The path already ends in "?", so the query follows directly. EncodeQuery builds the id
// parameter, which keeps reserved characters in the id from breaking the query.
std::string GameLinks::StoreListing(const kiln::PlatformSettings& settings) {
    return OnHost(settings.storeHost, "/store/apps/details?") +
           kiln::HttpUrl::EncodeQuery({{"id", settings.storeAppId}});
}

// The result tells the caller whether the link was handed over, not whether a page loaded.
bool GameLinks::Open(kiln::Engine& engine, std::string_view url) {
    auto* links = engine.FindService<kiln::Links>();
    if (links == nullptr) {
        engine.log().Warning("GameLinks: no link service, {} stays closed", url);
        return false;
    }
    return links->OpenURL(url);
}

}  // namespace wispdeck
