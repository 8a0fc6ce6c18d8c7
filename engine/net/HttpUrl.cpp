/*
 * Splits an address into scheme, host, port and target, and builds encoded query strings. Parse
 * cuts views off the input from left to right and returns at the first part it refuses, with the
 * reason in error; on success error is left untouched. EncodeTarget is lenient, since it gets a
 * whole path and query whose delimiters must survive. PercentEncode is strict, since it gets a
 * single key or value in which '&' or '=' must not read as a separator.
 */
#include "engine/net/HttpUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

namespace kiln {
namespace {

bool Unreserved(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

bool Hex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters a path or query may carry as they are: unreserved, sub-delims, ':', '@', '/', '?'.
bool AllowedInTarget(unsigned char c) {
    return Unreserved(c) ||
           std::string_view("!$&'()*+,;=:@/?").find(static_cast<char>(c)) != std::string_view::npos;
}

// Works byte by byte and leaves ready escapes alone, so "a b%20c%zz" becomes "a%20b%20c%25zz": the
// space is escaped, %20 is kept, and the '%' without two hex digits becomes %25.
std::string EncodeTarget(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        // The bound keeps both digit reads inside the view; a '%' nearer the end is escaped
        // itself.
        if (c == '%' && i + 2 < raw.size() && Hex(raw[i + 1]) && Hex(raw[i + 2])) {
            out += raw.substr(i, 3);  // an escape already made
            i += 2;
        } else if (AllowedInTarget(c)) {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

bool ValidHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return std::isalnum(byte) != 0 || c == '-' || c == '.';
    });
}

}  // namespace

std::string HttpUrl::origin() const {
    const bool v6 = host.find(':') != std::string::npos;
    return fmt::format("{}://{}{}{}:{}", scheme, v6 ? "[" : "", host, v6 ? "]" : "", port);
}

std::optional<HttpUrl> HttpUrl::Parse(std::string_view url, std::string& error) {
    HttpUrl parsed;
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) {
        error = "not an http or https address";
        return std::nullopt;
    }
    parsed.scheme = std::string(url.substr(0, colon));
    std::transform(parsed.scheme.begin(), parsed.scheme.end(), parsed.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (parsed.scheme != "http" && parsed.scheme != "https") {
        error = "only http and https addresses are fetched";
        return std::nullopt;
    }
    std::string_view rest = url.substr(colon + 3);
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        rest = rest.substr(0, hash);
    }
    const auto targetAt = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, targetAt);
    std::string_view target =
        targetAt == std::string_view::npos ? std::string_view("/") : rest.substr(targetAt);
    // Only the authority is searched; an '@' in the path or query is allowed.
    if (authority.find('@') != std::string_view::npos) {
        error = "addresses with a user name or password are refused";
        return std::nullopt;
    }
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "an IPv6 host without its closing bracket";
            return std::nullopt;
        }
        // For "[::1]:8080" close is 4, so the host is the three characters "::1" and after is
        // ":8080".
        parsed.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') {
            error = "characters after the IPv6 host";
            return std::nullopt;
        }
        portText = after.empty() ? after : after.substr(1);
        // A zone suffix such as "%eth0" is refused here, because '%' is not in the set.
        if (parsed.host.empty() ||
            parsed.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) {
            error = "not an IPv6 address";
            return std::nullopt;
        }
    } else {
        const auto portAt = authority.find(':');
        parsed.host = std::string(authority.substr(0, portAt));
        portText = portAt == std::string_view::npos ? std::string_view() : authority.substr(portAt + 1);
        if (!ValidHostName(parsed.host)) {
            error = parsed.host.empty() ? "the address has no host"
                                        : "the host name holds characters a host may not";
            return std::nullopt;
        }
    }
    parsed.port = parsed.https() ? 443 : 80;
    if (!portText.empty() || (authority.size() > 0 && authority.back() == ':')) {
        int port = 0;
        // Comparing end with the end of the text refuses "80x" and "80:81", where from_chars stops
        // early without an error.
        const auto [end, failed] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (failed != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535) {
            error = "the port is not a number from 1 to 65535";
            return std::nullopt;
        }
        parsed.port = port;
    }
    parsed.target = EncodeTarget(target);
    if (parsed.target.front() == '?') {
        parsed.target.insert(parsed.target.begin(), '/');
    }
    return parsed;
}

// A '%' is encoded too, so text must be raw: encoding "a%20" gives "a%2520".
std::string HttpUrl::PercentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (Unreserved(byte)) {
            out += c;
        } else {
            out += fmt::format("%{:02X}", byte);
        }
    }
    return out;
}

std::string HttpUrl::EncodeQuery(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Each field adds at least its '=', so out is empty only before the first one. Order and
        // repeated keys are kept.
        if (!out.empty()) {
            out += '&';
        }
        out += PercentEncode(key);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

}  // namespace kiln
