#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpUrl.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace kiln::testing {
namespace {

using namespace std::chrono_literals;

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

// A certificate made in the test: self-signed when there is no issuer, else signed by the issuer.
struct Identity {
    Key key;
    Certificate certificate;

    static Identity Make(const char* commonName, const char* altNames, bool authority,
                         const Identity* issuer) {
        Identity made;
        made.key.reset(EVP_EC_gen("P-256"));
        made.certificate.reset(X509_new());
        X509* cert = made.certificate.get();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), authority ? 1 : 2);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, made.key.get());
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        X509* signer = issuer != nullptr ? issuer->certificate.get() : cert;
        X509_set_issuer_name(cert, X509_get_subject_name(signer));
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, signer, cert, nullptr, nullptr, 0);
        AddExtension(cert, &context, NID_basic_constraints, authority ? "critical,CA:TRUE" : "CA:FALSE");
        if (authority) {
            AddExtension(cert, &context, NID_key_usage, "critical,keyCertSign,cRLSign");
        }
        if (altNames != nullptr) {
            AddExtension(cert, &context, NID_subject_alt_name, altNames);
        }
        X509_sign(cert, issuer != nullptr ? issuer->key.get() : made.key.get(), EVP_sha256());
        return made;
    }

    void WritePem(const std::filesystem::path& path) const {
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        PEM_write_X509(file, certificate.get());
        std::fclose(file);
    }

private:
    static void AddExtension(X509* cert, X509V3_CTX* context, int nid, const char* value) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }
};

// A server on loopback for one test, running on its own thread.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
        server_->Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_header("X-Kind", "greeting");
            res.set_content("hello there", "text/plain");
        });
        server_->Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            for (int i = 0; i < 30 && !stopping_; ++i) {
                std::this_thread::sleep_for(50ms);
            }
            res.set_content("late", "text/plain");
        });
        server_->Get(R"(/headers/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            for (int i = 0, count = std::stoi(req.matches[1]); i < count; ++i) {
                res.set_header("X-Line-" + std::to_string(i), "x");
            }
            res.set_content("many", "text/plain");
        });
        server_->Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server_->Get("/query", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content(req.get_param_value("data") + "|" + req.get_header_value("User-Agent"),
                            "text/plain");
        });
        server_->Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.status = 201;
            res.set_content(req.body + "|" + req.get_header_value("Content-Type"), "text/plain");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 200 && !server_->is_running(); ++i) {
            std::this_thread::sleep_for(5ms);
        }
    }
    ~LoopbackServer() {
        stopping_ = true;
        server_->stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::atomic<int> hits{0};

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

// A loopback server that answers one request with whatever `answer` sends, for as long as it sends: an
// answer no real server library would give, such as a header block without end.
class RawServer {
public:
    // Sends the next piece of the answer; false when the answer is over.
    using Answer = std::function<bool(std::string& piece)>;

    explicit RawServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawServer() {
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // What the answer had sent when the client stopped reading.
    std::size_t sent() const { return sent_; }

private:
    void Serve() {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        std::string request;
        char chunk[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0) {
                break;
            }
            request.append(chunk, static_cast<std::size_t>(n));
        }
        std::string piece;
        while (!stopping_ && answer_(piece)) {
            if (send(connection, piece.data(), piece.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(piece.size())) {
                break;
            }
            sent_ += piece.size();
        }
        close(connection);
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> sent_{0};
};

// A loopback port that nothing listens on: bound, never listened on, and closed again.
int UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

HttpRequest Request(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

class HttpClientTest : public KilnTest {
protected:
    HttpClient& Client(HttpClientOptions options = {}) {
        return engine().Install(std::make_unique<HttpClient>(engine(), network, std::move(options)));
    }

    // Frames until the operation is done, for at most ten seconds of real time.
    bool Await(const HttpOperation& operation) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!operation.isDone() && std::chrono::steady_clock::now() < until) {
            RunFrames(1);
            std::this_thread::sleep_for(2ms);
        }
        return operation.isDone();
    }

    HttpResponse Fetch(HttpClient& client, HttpRequest request) {
        auto operation = client.Send(std::move(request));
        EXPECT_TRUE(Await(*operation)) << "no answer within ten seconds";
        return operation->response();
    }

    HttpResponse Fetch(HttpClient& client, const std::string& url) { return Fetch(client, Request(url)); }

    // The LoopbackServer at `origin` adds Content-Type, Content-Length and Keep-Alive or Connection to the
    // header lines asked for.
    void ExpectHeaderLinesBounded(const std::string& origin, const HttpClientOptions& options) {
        const HttpResponse within = HttpClient::Perform(Request(origin + "/headers/96"), network, options);
        EXPECT_TRUE(within.ok()) << within.status.message;
        EXPECT_EQ(within.body, "many");
        const HttpResponse beyond = HttpClient::Perform(Request(origin + "/headers/120"), network, options);
        EXPECT_NE(beyond.status.message.find("has more than 100 header lines"), std::string::npos)
            << beyond.status.message;
    }

    NetworkSwitch network;
};

TEST_F(HttpClientTest, AGetBringsTheStatusBodyAndHeaders) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient& client = Client();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

    const HttpResponse hello = Fetch(client, base + "/hello");
    ASSERT_TRUE(hello.status.ok()) << hello.status.message;
    EXPECT_TRUE(hello.ok());
    EXPECT_EQ(hello.code, 200);
    EXPECT_EQ(hello.body, "hello there");
    EXPECT_EQ(hello.Header("x-kind"), "greeting");

    const HttpResponse missing = Fetch(client, base + "/missing");
    EXPECT_TRUE(missing.status.ok()) << "a 404 is an answer";
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.code, 404);
    EXPECT_EQ(missing.body, "no such page");

    const HttpResponse named = Fetch(client, "http://localhost:" + std::to_string(server.port()) + "/hello");
    EXPECT_EQ(named.code, 200) << named.status.message;
}

TEST_F(HttpClientTest, QueriesArriveAsWrittenAndBodiesAreSent) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient& client = Client();
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    const std::string query = "[out:json];(node(if:count_tags() > 0)(51.4,-0.3,51.6,0.1);<;);out body;";

    const HttpResponse raw = Fetch(client, base + "/query?data=" + query);
    EXPECT_EQ(raw.body, query + "|wispdeck");
    const HttpResponse encoded =
        Fetch(client, base + "/query?" + HttpUrl::EncodeQuery({{"data", "a&b=c d"}}));
    EXPECT_EQ(encoded.body, "a&b=c d|wispdeck");

    HttpRequest post;
    post.method = "POST";
    post.url = base + "/echo";
    post.body = "{\"id\":1}";
    post.contentType = "application/json";
    const HttpResponse echoed = Fetch(client, post);
    EXPECT_EQ(echoed.code, 201);
    EXPECT_EQ(echoed.body, "{\"id\":1}|application/json");
}

TEST_F(HttpClientTest, TheAnswerArrivesOnTheMainThreadAtAFrameStart) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient& client = Client();
    std::thread::id answeredOn;
    int calls = 0;
    auto operation = client.Get("http://127.0.0.1:" + std::to_string(server.port()) + "/hello",
                                [&](const HttpResponse& response) {
                                    ++calls;
                                    answeredOn = std::this_thread::get_id();
                                    EXPECT_EQ(response.body, "hello there");
                                });
    while (server.hits == 0) {
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(operation->isDone()) << "nothing is delivered between frames";
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Await(*operation));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    RunFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.inFlightCount(), 0);
}

TEST_F(HttpClientTest, SlowServersTimeOutAndMissingOnesFail) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient& client = Client();
    HttpRequest slow;
    slow.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/slow";
    slow.readTimeout = 300ms;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse late = Fetch(client, slow);
    EXPECT_EQ(late.status.error, NetError::TimedOut) << late.status.message;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1200ms);

    const int closedPort = UnusedPort();
    const HttpResponse refused = Fetch(client, "http://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_EQ(refused.status.error, NetError::Failed);
    EXPECT_NE(refused.status.message.find("cannot connect"), std::string::npos) << refused.status.message;

    HttpClientOptions small;
    small.maxBodyBytes = 1000;
    const HttpResponse big = HttpClient::Perform(
        Request("http://127.0.0.1:" + std::to_string(server.port()) + "/big"), network, small);
    EXPECT_FALSE(big.status.ok());
    EXPECT_NE(big.status.message.find("larger than 1000 bytes"), std::string::npos) << big.status.message;
}

TEST_F(HttpClientTest, BadRequestsFailWithAReason) {
    HttpClient& client = Client();
    const HttpResponse badUrl = Fetch(client, "htp://nowhere");
    EXPECT_EQ(badUrl.status.error, NetError::Failed);
    EXPECT_NE(badUrl.status.message.find("only http and https"), std::string::npos) << badUrl.status.message;

    HttpRequest odd;
    odd.method = "BREW";
    odd.url = "http://127.0.0.1:1/";
    EXPECT_NE(Fetch(client, odd).status.message.find("BREW"), std::string::npos);

    HttpClientOptions options;
    options.lookup = [](const std::string&) { return DnsResult{NetStatus::Failure("no such host"), {}}; };
    const HttpResponse unknown = HttpClient::Perform(Request("https://nowhere.invalid/"), network, options);
    EXPECT_EQ(unknown.status.message, "no such host");
}

TEST_F(HttpClientTest, AHeaderThatCouldSplitTheRequestFailsItBeforeAnythingIsSent) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/hello";
    const struct {
        std::string name;
        std::string value;
        std::string error;
    } cases[] = {
        {"X-Ok", "a\r\nX-Injected: 1",
         "the value of the header X-Ok holds CR, LF or NUL: \"a\\x0d\\x0aX-Injected: 1\""},
        {"X-Ok", "a\nb", "the value of the header X-Ok holds CR, LF or NUL: \"a\\x0ab\""},
        {"X-Ok", std::string("a\0b", 3), "the value of the header X-Ok holds CR, LF or NUL: \"a\\x00b\""},
        {"X-Bad\r\nX-Injected", "1", "the header name \"X-Bad\\x0d\\x0aX-Injected\" is not a token"},
        {"X Bad", "1", "the header name \"X Bad\" is not a token"},
        {"X-Bad:", "1", "the header name \"X-Bad:\" is not a token"},
        {"", "1", "a header has no name"},
    };
    for (const auto& c : cases) {
        HttpRequest request = Request(url);
        request.headers = {{"X-Fine", "tab\tand space"}, {c.name, c.value}};
        const HttpResponse response = HttpClient::Perform(request, network, {});
        EXPECT_EQ(response.status.message, "HttpClient: nothing was sent: " + c.error);
    }
    EXPECT_EQ(server.hits, 0);
    HttpRequest fine = Request(url);
    fine.headers = {{"X-Fine_1!#$%&'*+-.^`|~", "tab\tand space and caf\xC3\xA9"}};
    EXPECT_TRUE(HttpClient::Perform(fine, network, {}).ok());
}

// cpp-httplib bounds a header line's length but neither the lines nor the whole answer's time: a server
// sending header lines without end was read for as long as it sent.
TEST_F(HttpClientTest, AnAnswerPastItsHeaderBoundsOrDeadlineFailsAndIsReadNoFurther) {
    int line = 0;
    RawServer endless([&](std::string& piece) {
        piece = line++ == 0 ? "HTTP/1.1 200 OK\r\n" : "X-Pad-" + std::to_string(line) + ": x\r\n";
        return true;
    });
    const HttpResponse many = HttpClient::Perform(Request(endless.url()), network, {});
    EXPECT_EQ(many.status.message, "HttpClient: the answer of 127.0.0.1:" + std::to_string(endless.port()) +
                                       " has more than 100 header lines");

    int wide = 0;
    RawServer wideLines([&](std::string& piece) {
        piece = wide++ == 0 ? "HTTP/1.1 200 OK\r\n" : "X-Wide: " + std::string(8000, 'w') + "\r\n";
        return true;
    });
    const HttpResponse large = HttpClient::Perform(Request(wideLines.url()), network, {});
    EXPECT_EQ(large.status.message, "HttpClient: the header block of the answer of 127.0.0.1:" +
                                        std::to_string(wideLines.port()) + " is larger than 65536 bytes");

    RawServer trickle([](std::string& piece) {
        std::this_thread::sleep_for(20ms);
        piece = "X";
        return true;
    });
    HttpRequest slow = Request(trickle.url());
    slow.deadline = 300ms;
    const HttpResponse late = HttpClient::Perform(slow, network, {});
    EXPECT_EQ(late.status.error, NetError::TimedOut);
    EXPECT_NE(late.status.message.find("did not end within 300 ms"), std::string::npos)
        << late.status.message;

    LoopbackServer server(std::make_unique<httplib::Server>());
    ExpectHeaderLinesBounded("http://127.0.0.1:" + std::to_string(server.port()), {});
}

TEST_F(HttpClientTest, WithTheNetworkOffNothingLeavesEvenForLoopback) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient& client = Client();
    network.Set(false);
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response =
        Fetch(client, "http://127.0.0.1:" + std::to_string(server.port()) + "/hello");
    EXPECT_EQ(response.status.error, NetError::NetworkOff);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 200ms);
    EXPECT_EQ(server.hits, 0);
    EXPECT_EQ(client.inFlightCount(), 0);
}

TEST_F(HttpClientTest, ShutdownStopsRequestsStillRunning) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient& client = Client();
    bool answered = false;
    client.Get("http://127.0.0.1:" + std::to_string(server.port()) + "/slow",
               [&](const HttpResponse&) { answered = true; });
    while (server.hits == 0) {
        std::this_thread::sleep_for(1ms);
    }
    const auto started = std::chrono::steady_clock::now();
    client.Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1000ms);
    EXPECT_EQ(client.inFlightCount(), 0);
    RunFrames(1);
    EXPECT_FALSE(answered) << "a stopped request is not delivered";
}

class HttpsTest : public HttpClientTest {
protected:
    std::unique_ptr<LoopbackServer> Serve(const Identity& identity) {
        auto server = std::make_unique<httplib::SSLServer>(identity.certificate.get(), identity.key.get());
        EXPECT_TRUE(server->is_valid());
        return std::make_unique<LoopbackServer>(std::move(server));
    }

    TempFolder folder;
};

TEST_F(HttpsTest, ACertificateFromATrustedAuthorityIsAccepted) {
    const Identity authority = Identity::Make("Test authority", nullptr, true, nullptr);
    const Identity site = Identity::Make("localhost", "DNS:localhost,IP:127.0.0.1", false, &authority);
    authority.WritePem(folder / "authority.pem");
    auto server = Serve(site);
    HttpClientOptions options;
    options.trustedCertificates = (folder / "authority.pem").string();
    HttpClient& client = Client(options);

    const HttpResponse response =
        Fetch(client, "https://127.0.0.1:" + std::to_string(server->port()) + "/hello");
    ASSERT_TRUE(response.status.ok()) << response.status.message;
    EXPECT_EQ(response.body, "hello there");
    const HttpResponse named =
        Fetch(client, "https://localhost:" + std::to_string(server->port()) + "/hello");
    EXPECT_TRUE(named.ok()) << named.status.message;
    // An https answer is read through kiln's own TLS stream, held to the same header bounds.
    ExpectHeaderLinesBounded("https://127.0.0.1:" + std::to_string(server->port()), options);
}

TEST_F(HttpsTest, ASelfSignedCertificateIsRefused) {
    const Identity self = Identity::Make("localhost", "DNS:localhost,IP:127.0.0.1", false, nullptr);
    auto server = Serve(self);
    HttpClient& client = Client();  // the system's store

    const HttpResponse response =
        Fetch(client, "https://127.0.0.1:" + std::to_string(server->port()) + "/hello");
    EXPECT_EQ(response.status.error, NetError::Failed);
    EXPECT_NE(response.status.message.find("certificate of 127.0.0.1"), std::string::npos)
        << response.status.message;
    EXPECT_NE(response.status.message.find("self-signed"), std::string::npos) << response.status.message;
    EXPECT_EQ(response.code, 0);
    EXPECT_EQ(server->hits, 0) << "no request goes over a connection that failed its check";
}

TEST_F(HttpsTest, ACertificateForAnotherHostIsRefused) {
    const Identity authority = Identity::Make("Test authority", nullptr, true, nullptr);
    const Identity elsewhere =
        Identity::Make("elsewhere.example", "DNS:elsewhere.example", false, &authority);
    authority.WritePem(folder / "authority.pem");
    auto server = Serve(elsewhere);
    HttpClientOptions options;
    options.trustedCertificates = (folder / "authority.pem").string();
    HttpClient& client = Client(options);

    const HttpResponse response =
        Fetch(client, "https://127.0.0.1:" + std::to_string(server->port()) + "/hello");
    EXPECT_EQ(response.status.error, NetError::Failed);
    EXPECT_NE(response.status.message.find("not made out to 127.0.0.1"), std::string::npos)
        << response.status.message;
    EXPECT_EQ(server->hits, 0);
}

}  // namespace
}  // namespace kiln::testing
