/*
 * Sends each HTTP or HTTPS request on a thread of its own and brings the answer back to the main
 * thread. Send starts a worker that runs Perform, which checks the request, looks the host up,
 * sends and collects the answer; Deliver then posts the result. BeginFrame joins workers that have
 * finished, and StopAll cancels and joins the rest. The worker list has no lock, so Send,
 * BeginFrame and Shutdown belong on one thread. Worker and owner signal each other through the
 * cancel token, guarded by its mutex, and an atomic finished flag.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/net/GuardedHttpClient.h"
#include "engine/net/HttpUrl.h"
#include "engine/net/IpAddress.h"

namespace kiln {
namespace {

using Steady = std::chrono::steady_clock;

bool KnownMethod(const std::string& method) {
    return method == "GET" || method == "HEAD" || method == "POST" || method == "PUT" || method == "DELETE";
}

bool TokenCharacter(unsigned char c) {
    return std::isalnum(c) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// A header's text as the log may show it: control bytes escaped, at a bounded length.
std::string Shown(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < 80; ++i) {
        // The limit counts input bytes; an escaped one grows to four characters, so the result has
        // at most 80 * 4 + 3 = 323.
        const auto c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? fmt::format("\\x{:02x}", c) : std::string(1, static_cast<char>(c));
    }
    return text.size() > 80 ? out + "..." : out;
}

// Empty when the header may go onto the wire; else why not. CR and LF would end the header early and let
// the rest of the value pose as headers or a request of its own.
std::string HeaderProblem(const std::string& name, const std::string& value) {
    if (name.empty()) {
        return "a header has no name";
    }
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return TokenCharacter(static_cast<unsigned char>(c)); })) {
        return fmt::format("the header name \"{}\" is not a token", Shown(name));
    }
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
    // end before it.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        return fmt::format("the value of the header {} holds CR, LF or NUL: \"{}\"", name, Shown(value));
    }
    return "";
}

HttpResponse Failed(NetStatus status) {
    HttpResponse response;
    response.status = std::move(status);
    return response;
}

struct Outcome {
    httplib::Error error;
    long verifyResult;
    Steady::duration elapsed;
    bool tooLarge;
    HttpReadGuard::Stop stop;
};

// Called after a failed send. The guard can only make a read or write fail, which cpp-httplib
// reports as a general error, so the guard's own reason in outcome.stop is looked at first and
// decides when it is set.
NetStatus Explain(const Outcome& outcome, const HttpUrl& url, const HttpRequest& request,
                  const HttpClientOptions& options) {
    const std::string where = fmt::format("{}:{}", url.host, url.port);
    switch (outcome.stop) {
        case HttpReadGuard::Stop::HeaderBytes:
            return NetStatus::Failure(
                fmt::format("HttpClient: the header block of the answer of {} is larger than {} bytes", where,
                            options.maxHeaderBytes));
        case HttpReadGuard::Stop::HeaderLines:
            return NetStatus::Failure(fmt::format(
                "HttpClient: the answer of {} has more than {} header lines", where, options.maxHeaderLines));
        case HttpReadGuard::Stop::Deadline:
            return NetStatus::TimedOut(fmt::format("HttpClient: the request to {} did not end within {} ms",
                                                   where, request.deadline.count()));
        case HttpReadGuard::Stop::None:
            break;
    }
    const Steady::duration elapsed = outcome.elapsed;
    switch (outcome.error) {
        case httplib::Error::ConnectionTimeout:
            return NetStatus::TimedOut(fmt::format("HttpClient: connecting to {} timed out", where));
        case httplib::Error::Connection:
            if (elapsed >= request.connectTimeout) {
                return NetStatus::TimedOut(fmt::format("HttpClient: connecting to {} timed out", where));
            }
            return NetStatus::Failure(fmt::format("HttpClient: cannot connect to {}", where));
        // A read that timed out and a connection that closed arrive as the same error, so the time
        // since the send began decides: with readTimeout at 30000 ms, a failure after 31 s is a
        // timeout and one after 2 s a broken connection.
        case httplib::Error::Read:
            if (elapsed >= request.readTimeout) {
                return NetStatus::TimedOut(fmt::format("HttpClient: no answer from {} within {} ms", where,
                                                       request.readTimeout.count()));
            }
            return NetStatus::Failure(fmt::format("HttpClient: the connection to {} broke off", where));
        case httplib::Error::SSLServerVerification: {
            const long verify = outcome.verifyResult;
            const std::string why = verify != X509_V_OK ? X509_verify_cert_error_string(verify)
                                                        : "it is not made out to " + url.host;
            return NetStatus::Failure(
                fmt::format("HttpClient: the certificate of {} was refused: {}", where, why));
        }
        case httplib::Error::SSLConnection:
            return NetStatus::Failure(fmt::format("HttpClient: no secure connection to {}", where));
        case httplib::Error::Canceled:
            // The content receiver in Perform ends an oversized answer by returning false, which
            // cpp-httplib reports as Canceled; tooLarge tells that from other cancellations.
            if (outcome.tooLarge) {
                return NetStatus::Failure(fmt::format("HttpClient: the answer of {} is larger than {} bytes",
                                                      where, options.maxBodyBytes));
            }
            return NetStatus::Failure("HttpClient: the request was cancelled");
        default:
            return NetStatus::Failure(
                fmt::format("HttpClient: {} failed: {}", where, httplib::to_string(outcome.error)));
    }
}

}  // namespace

// The lock is held across stop(), so Perform cannot clear client_ and destroy the client in the
// middle of the call. The flag is never cleared, so a token serves one request.
void HttpCancelToken::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (client_ != nullptr) {
        client_->stop();
    }
}

bool HttpCancelToken::cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

HttpClient::HttpClient(Engine& engine, const NetworkSwitch& network, HttpClientOptions options)
    : engine_(engine), network_(network), options_(std::move(options)) {}

// Workers use this object's options_ and network_, and destroying a std::thread that is still
// joinable ends the program, so they are joined before the members go.
HttpClient::~HttpClient() {
    StopAll();
}

HttpResponse HttpClient::Perform(const HttpRequest& request, const NetworkSwitch& network,
                                 const HttpClientOptions& options, HttpCancelToken* cancel) {
    if (!network.on()) {
        return Failed(NetStatus::NetworkOff());
    }
    std::string problem;
    const std::optional<HttpUrl> url = HttpUrl::Parse(request.url, problem);
    if (!url) {
        return Failed(
            NetStatus::Failure(fmt::format("HttpClient: {}: {}", problem, request.url.substr(0, 200))));
    }
    if (!KnownMethod(request.method)) {
        return Failed(
            NetStatus::Failure(fmt::format("HttpClient: the method \"{}\" is not sent", request.method)));
    }
    for (const auto& [name, value] : request.headers) {
        if (std::string why = HeaderProblem(name, value); !why.empty()) {
            return Failed(NetStatus::Failure("HttpClient: nothing was sent: " + why));
        }
    }

    // The clock starts before the lookup, so the deadline covers it too. limits and stop are
    // declared ahead of the client, which holds references to them and is destroyed first.
    const Steady::time_point started = Steady::now();
    const HttpReadGuard::Limits limits{options.maxHeaderBytes, options.maxHeaderLines,
                                       started + request.deadline};
    HttpReadGuard::Stop stop = HttpReadGuard::Stop::None;
    std::map<std::string, std::string> addresses;
    // A numeric host needs no lookup. A name is resolved here rather than inside cpp-httplib, so
    // that connectTimeout bounds the lookup, and the first address found is the one used.
    if (!IpAddress::Parse(url->host)) {
        const DnsResult found =
            DnsResolver(network, options.lookup).Resolve(url->host, request.connectTimeout);
        if (!found.ok()) {
            return Failed(found.status);
        }
        if (found.addresses.empty()) {
            return Failed(NetStatus::Failure("HttpClient: " + url->host + " has no address"));
        }
        addresses[url->host] = found.addresses.front().ToString();
    }
    const auto lookedUp = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - started);
    // Lookup and connection share one budget: with 10000 ms and a lookup of 3000 ms, 7000 ms
    // remain for connecting. A lookup that used it all up leaves 1 ms, so the timeout stays
    // positive.
    const auto connectLeft = std::max(request.connectTimeout - lookedUp, std::chrono::milliseconds(1));

    std::unique_ptr<httplib::ClientImpl> made;
    GuardedHttpClient<httplib::SSLClient>* secure = nullptr;
    if (url->https()) {
        auto https =
            std::make_unique<GuardedHttpClient<httplib::SSLClient>>(url->host, url->port, limits, stop);
        secure = https.get();
        made = std::move(https);
    } else {
        made = std::make_unique<GuardedHttpClient<httplib::ClientImpl>>(url->host, url->port, limits, stop);
    }
    httplib::ClientImpl& client = *made;
    client.set_connection_timeout(connectLeft);
    client.set_read_timeout(request.readTimeout);
    client.set_write_timeout(request.readTimeout);
    client.set_keep_alive(false);
    client.set_follow_location(false);
    client.set_url_encode(false);  // HttpUrl has encoded the target already
    if (secure != nullptr) {
        secure->enable_server_certificate_verification(true);
        if (!options.trustedCertificates.empty()) {
            secure->set_ca_cert_path(options.trustedCertificates);
        }
    }
    // The map changes just the address that is connected to: url->host remains the name for the
    // Host header and the certificate check. Without it cpp-httplib would look the name up again
    // by itself.
    if (!addresses.empty()) {
        client.set_hostname_addr_map(addresses);
    }
    client.set_default_headers({{"User-Agent", options.userAgent}});

    httplib::Request outgoing;
    outgoing.method = request.method;
    outgoing.path = url->target;
    for (const auto& [name, value] : request.headers) {
        outgoing.headers.emplace(name, value);
    }
    if (!request.body.empty() || request.method == "POST" || request.method == "PUT") {
        outgoing.body = request.body;
        outgoing.set_header("Content-Type", request.contentType);
    }
    std::string body;
    bool tooLarge = false;
    // Gets the body piece by piece, so an oversized answer is stopped before the piece that passes
    // the limit is stored. With a limit of 100 bytes and 90 held, a piece of 10 is kept and one of
    // 11 ends the request.
    outgoing.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        if (body.size() + length > options.maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    };

    if (cancel != nullptr) {
        // The flag check and the registration share one lock, so a Cancel that came earlier is
        // seen here and a later one finds client_ set.
        std::lock_guard lock(cancel->mutex_);
        if (cancel->cancelled_) {
            return Failed(NetStatus::Failure("HttpClient: the request was cancelled"));
        }
        cancel->client_ = &client;
    }
    httplib::Response incoming;
    httplib::Error error = httplib::Error::Success;
    const Steady::time_point sent = Steady::now();
    const bool answered = client.send(outgoing, incoming, error);
    // The client dies with this function, so the token must let go of it before the return; the
    // lock makes this wait for a Cancel that is still inside stop().
    if (cancel != nullptr) {
        std::lock_guard lock(cancel->mutex_);
        cancel->client_ = nullptr;
    }
    if (!answered) {
        const long verify = secure != nullptr ? secure->get_openssl_verify_result() : 0;
        return Failed(
            Explain(Outcome{error, verify, Steady::now() - sent, tooLarge, stop}, *url, request, options));
    }
    HttpResponse response;
    response.code = incoming.status;
    response.body = std::move(body);
    for (const auto& [name, value] : incoming.headers) {
        response.headers.emplace_back(name, value);
    }
    return response;
}

void HttpClient::Deliver(const std::shared_ptr<HttpOperation>& operation, Completion done,
                         HttpResponse response) {
    // The posted closure takes the engine by reference and not this, so it does not need the
    // client to exist when it runs.
    Engine& engine = engine_;
    engine_.mainThread().Post(
        [&engine, operation, done = std::move(done), response = std::move(response)]() mutable {
            // The operation's fields are written on the main thread alone, where pollers read
            // them, so they need no lock. done_ is set before the callback, which therefore finds
            // the operation finished.
            operation->response_ = std::move(response);
            operation->done_ = true;
            if (!done) {
                return;
            }
            try {
                done(operation->response_);
            } catch (...) {
                engine.ReportException("HttpClient", std::current_exception());
            }
        });
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, Completion done) {
    auto operation = std::make_shared<HttpOperation>();
    if (!network_.on()) {
        // No worker: there is nothing to wait for.
        Deliver(operation, std::move(done), Failed(NetStatus::NetworkOff()));
        return operation;
    }
    auto cancel = std::make_shared<HttpCancelToken>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread(
        [this, operation, request = std::move(request), done = std::move(done), cancel, finished]() mutable {
            HttpResponse response = Perform(request, network_, options_, cancel.get());
            // A cancelled request is dropped without a callback, and its operation stays not done.
            if (!cancel->cancelled()) {
                Deliver(operation, std::move(done), std::move(response));
            }
            finished->store(true);
        });
    workers_.push_back(Worker{std::move(thread), std::move(cancel), std::move(finished)});
    return operation;
}

std::shared_ptr<HttpOperation> HttpClient::Get(std::string url, Completion done) {
    HttpRequest request;
    request.url = std::move(url);
    return Send(std::move(request), std::move(done));
}

void HttpClient::BeginFrame() {
    // The predicate joins as well as decides: a finished thread stays joinable until joined, and
    // erasing it in that state would end the program.
    std::erase_if(workers_, [](Worker& worker) {
        if (!worker.finished->load()) {
            return false;
        }
        worker.thread.join();
        return true;
    });
}

void HttpClient::Shutdown() {
    StopAll();
}

void HttpClient::StopAll() {
    // All workers are cancelled before the first join, so they wind down side by side rather than
    // one after another. One still in its host lookup has no client to stop and returns after the
    // lookup ends.
    for (Worker& worker : workers_) {
        worker.cancel->Cancel();
    }
    for (Worker& worker : workers_) {
        if (worker.thread.joinable()) {
            worker.thread.join();
        }
    }
    workers_.clear();
}

}  // namespace kiln
