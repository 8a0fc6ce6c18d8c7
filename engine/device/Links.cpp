/*
 * Screens a link by its text alone, then hands it to the opener. OpenURL runs Check first and
 * stops at a refusal, so through it the opener gets only links that passed. Both kinds of failure,
 * refused and not handed over, are logged and return false.
 */
#include "engine/device/Links.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/device/LoggedLinkOpener.h"

namespace kiln {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

Links::Links(Engine& engine, std::unique_ptr<LinkOpener> opener)
    : engine_(engine),
      opener_(opener ? std::move(opener) : std::make_unique<LoggedLinkOpener>(engine.log())) {}

std::string Links::Check(std::string_view url) {
    if (url.empty()) {
        return "the link is empty";
    }
    if (url.size() > kMaxLength) {
        return "the link is longer than " + std::to_string(kMaxLength) + " characters";
    }
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters where char is signed: UTF-8 bytes from 0x80 up would compare
        // as negative and be refused here.
        if (byte <= 0x20 || byte == 0x7f) {
            return "the link holds a blank or a control character";
        }
    }
    const auto colon = url.find(':');
    const std::string scheme = Lower(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    const std::string_view rest =
        colon == std::string_view::npos ? std::string_view() : url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.rfind("//", 0) != 0 || rest.size() == 2 || rest[2] == '/') {
            return "a web link needs a host";
        }
        return "";
    }
    if (scheme == "mailto") {
        return rest.empty() ? "a mail link needs an address" : "";
    }
    return "only http, https and mailto links are opened";
}

bool Links::OpenURL(std::string_view url) {
    if (std::string why = Check(url); !why.empty()) {
        engine_.log().Error("Links: refused to open \"{}\": {}", url.substr(0, 200), why);
        return false;
    }
    std::string error;
    if (!opener_->Open(std::string(url), error)) {
        engine_.log().Error("Links: could not open {}: {}", url, error);
        return false;
    }
    return true;
}

}  // namespace kiln
