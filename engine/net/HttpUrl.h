#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kiln {

// An http or https address taken apart. The path and query keep any %xx escapes they already hold; every
// other character a request line may not carry is percent-encoded, so a caller can pass a query as a
// person writes it. The fragment is dropped; user names and passwords in the address are refused.
struct HttpUrl {
    std::string scheme;  // "http" or "https"
    std::string host;    // a name or an address; IPv6 without its brackets
    int port = 0;
    std::string target;  // path and query, never empty

    bool https() const { return scheme == "https"; }
    // "scheme://host:port", IPv6 hosts in brackets.
    std::string origin() const;

    static std::optional<HttpUrl> Parse(std::string_view url, std::string& error);

    // Everything but the unreserved characters A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex).
    static std::string PercentEncode(std::string_view text);
    // "k1=v1&k2=v2", each key and value percent-encoded.
    static std::string EncodeQuery(const std::vector<std::pair<std::string, std::string>>& fields);
};

}  // namespace kiln
