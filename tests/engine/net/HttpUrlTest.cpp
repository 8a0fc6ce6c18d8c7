#include <gtest/gtest.h>

#include <string>

#include "engine/net/HttpUrl.h"

namespace kiln {
namespace {

TEST(HttpUrlTest, AddressesAreTakenApart) {
    struct Case {
        const char* url;
        const char* scheme;
        const char* host;
        int port;
        const char* target;
    };
    const Case cases[] = {
        {"http://example.org", "http", "example.org", 80, "/"},
        {"HTTPS://Example.org/a/b?c=d#part", "https", "Example.org", 443, "/a/b?c=d"},
        {"http://127.0.0.1:8080?x=1", "http", "127.0.0.1", 8080, "/?x=1"},
        {"https://[::1]:8443/v6", "https", "::1", 8443, "/v6"},
        {"https://overpass.example/api/interpreter?data=[out:json];(node(if:count_tags() > "
         "0)(1.5,2,3,4);<;);out body;",
         "https", "overpass.example", 443,
         "/api/"
         "interpreter?data=%5Bout:json%5D;(node(if:count_tags()%20%3E%200)(1.5,2,3,4);%3C;);out%20body;"},
        {"http://h/already%20encoded%zz", "http", "h", 80, "/already%20encoded%25zz"},
        {"http://h/caf\xc3\xa9", "http", "h", 80, "/caf%C3%A9"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto url = HttpUrl::Parse(c.url, error);
        ASSERT_TRUE(url) << c.url << ": " << error;
        EXPECT_EQ(url->scheme, c.scheme) << c.url;
        EXPECT_EQ(url->host, c.host) << c.url;
        EXPECT_EQ(url->port, c.port) << c.url;
        EXPECT_EQ(url->target, c.target) << c.url;
    }
    std::string error;
    EXPECT_EQ(HttpUrl::Parse("https://[::1]:8443/", error)->origin(), "https://[::1]:8443");
    EXPECT_EQ(HttpUrl::Parse("http://a.b/", error)->origin(), "http://a.b:80");
}

TEST(HttpUrlTest, BadAddressesAreRefusedWithAReason) {
    struct Case {
        const char* url;
        const char* reason;
    };
    const Case cases[] = {
        {"example.org/path", "not an http or https address"},
        {"ftp://example.org/", "only http and https"},
        {"http:///path", "no host"},
        {"http://user:secret@example.org/", "user name or password"},
        {"http://exa mple.org/", "characters a host may not"},
        {"http://example.org:0/", "port"},
        {"http://example.org:70000/", "port"},
        {"http://example.org:/", "port"},
        {"http://example.org:80x/", "port"},
        {"http://[::1/", "closing bracket"},
        {"http://[nothex]/", "not an IPv6 address"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HttpUrl::Parse(c.url, error)) << c.url;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.url << ": " << error;
    }
}

TEST(HttpUrlTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(HttpUrl::PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(HttpUrl::PercentEncode("a b&c=d/e?f#g+h%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25");
    EXPECT_EQ(HttpUrl::PercentEncode("\xc3\xa9\n"), "%C3%A9%0A");
    EXPECT_EQ(HttpUrl::PercentEncode(""), "");
    EXPECT_EQ(HttpUrl::EncodeQuery({{"lat", "0"}, {"date", "2026-01-01"}, {"q", "a&b c"}}),
              "lat=0&date=2026-01-01&q=a%26b%20c");
}

}  // namespace
}  // namespace kiln
