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

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Mail programs decode a field's name before they act on it, so "%61ttach" is "attach".
std::string Decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string_view Scheme(std::string_view url) {
    const auto colon = url.find(':');
    return colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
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
        if (byte <= 0x20 || byte == 0x7f) {
            return "the link holds a blank or a control character";
        }
    }
    const auto colon = url.find(':');
    const std::string scheme = Lower(Scheme(url));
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

std::string Links::KeepMailFields(std::string_view url, std::vector<std::string>& dropped) {
    const auto question = url.find('?');
    if (Lower(Scheme(url)) != "mailto" || question == std::string_view::npos) {
        return std::string(url);
    }
    std::string kept(url.substr(0, question));
    char separator = '?';
    std::string_view fields = url.substr(question + 1);
    while (!fields.empty()) {
        const auto amp = fields.find('&');
        const std::string_view field = fields.substr(0, amp);
        fields = amp == std::string_view::npos ? std::string_view() : fields.substr(amp + 1);
        if (field.empty()) {
            continue;
        }
        const std::string_view name = field.substr(0, field.find('='));
        const std::string plain = Lower(Decoded(name));
        if (plain != "subject" && plain != "body") {
            dropped.emplace_back(name);
            continue;
        }
        kept += separator;
        kept += field;
        separator = '&';
    }
    return kept;
}

bool Links::OpenURL(std::string_view url) {
    if (std::string why = Check(url); !why.empty()) {
        engine_.log().Error("Links: refused to open \"{}\": {}", url.substr(0, 200), why);
        return false;
    }
    std::vector<std::string> dropped;
    const std::string link = KeepMailFields(url, dropped);
    for (const std::string& name : dropped) {
        engine_.log().Warning(
            "Links: a mail link keeps only subject and body; dropped the field \"{}\" of {}",
            name.substr(0, 64), link.substr(0, 200));
    }
    std::string error;
    if (!opener_->Open(link, error)) {
        engine_.log().Error("Links: could not open {}: {}", url, error);
        return false;
    }
    return true;
}

}  // namespace kiln
