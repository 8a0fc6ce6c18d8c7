/*
 * Sends HTTP requests on worker threads, one per request, and hands the answers back through
 * engine.mainThread(). Send starts a worker that runs Perform, which checks the request, looks up
 * the host and makes one blocking httplib call; Deliver then posts a task that fills the shared
 * HttpOperation and runs the callback. An HttpCancelToken ties each worker to its client so that
 * StopAll can break off a call. workers_ has no lock, so Send, BeginFrame, Shutdown and
 * destruction belong on one thread.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>
#include <openssl/x509.h>

#include <algorithm>
#include <chrono>
#include <map>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/net/HttpUrl.h"
#include "engine/net/IpAddress.h"

namespace kiln {
namespace {

using Steady = std::chrono::steady_clock;

bool KnownMethod(const std::string& method) {
    return method == "GET" || method == "HEAD" || method == "POST" || method == "PUT" || method == "DELETE";
}

HttpResponse Failed(NetStatus status) {
    HttpResponse response;
    response.status = std::move(status);
    return response;
}

NetStatus Explain(httplib::Error error, const httplib::Client& client, const HttpUrl& url,
                  const HttpRequest& request, Steady::duration elapsed, bool tooLarge, std::size_t limit) {
    const std::string where = fmt::format("{}:{}", url.host, url.port);
    switch (error) {
        case httplib::Error::ConnectionTimeout:
            return NetStatus::TimedOut(fmt::format("HttpClient: connecting to {} timed out", where));
        case httplib::Error::Connection:
            if (elapsed >= request.connectTimeout) {
                return NetStatus::TimedOut(fmt::format("HttpClient: connecting to {} timed out", where));
            }
            return NetStatus::Failure(fmt::format("HttpClient: cannot connect to {}", where));
        case httplib::Error::Read:
            // A Read error covers both a silent server and a dropped connection, so the time since
            // sending began decides: with a readTimeout of 5000 ms, an error after 5200 ms is a
            // timeout, one after 300 ms a break.
            if (elapsed >= request.readTimeout) {
                return NetStatus::TimedOut(fmt::format("HttpClient: no answer from {} within {} ms", where,
                                                       request.readTimeout.count()));
            }
            return NetStatus::Failure(fmt::format("HttpClient: the connection to {} broke off", where));
        case httplib::Error::SSLServerVerification: {
            const long verify = client.get_openssl_verify_result();
            // When the certificate chain itself verified, the refusal is put down to the host
            // name.
            const std::string why = verify != X509_V_OK ? X509_verify_cert_error_string(verify)
                                                        : "it is not made out to " + url.host;
            return NetStatus::Failure(
                fmt::format("HttpClient: the certificate of {} was refused: {}", where, why));
        }
        case httplib::Error::SSLConnection:
            return NetStatus::Failure(fmt::format("HttpClient: no secure connection to {}", where));
        case httplib::Error::Canceled:
            if (tooLarge) {
                return NetStatus::Failure(
                    fmt::format("HttpClient: the answer of {} is larger than {} bytes", where, limit));
            }
            return NetStatus::Failure("HttpClient: the request was cancelled");
        default:
            return NetStatus::Failure(
                fmt::format("HttpClient: {} failed: {}", where, httplib::to_string(error)));
    }
}

}  // namespace

void HttpCancelToken::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    // stop() runs under the lock, so Perform cannot clear client_ and destroy the client in the
    // middle of the call.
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

HttpClient::~HttpClient() {
    StopAll();
}

// Blocks the calling thread until the request ends. Checks that need no network come first, so a
// bad URL or method costs no lookup. Failures come back in the status; an HTTP error such as 404
// is still an answer and shows only in the code.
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

    const Steady::time_point started = Steady::now();
    std::map<std::string, std::string> addresses;
    // A literal address needs no lookup. A name is resolved here rather than by httplib, so that
    // DnsResolver's bound and the replaceable lookup apply; the map below then gives httplib the
    // address to connect to.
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
    // Lookup and connection share connectTimeout: of 3000 ms, a lookup of 800 ms leaves 2200. The
    // floor of 1 ms keeps a slow lookup from leaving zero or a negative time.
    const auto connectLeft = std::max(request.connectTimeout - lookedUp, std::chrono::milliseconds(1));

    httplib::Client client(url->origin());
    client.set_connection_timeout(connectLeft);
    client.set_read_timeout(request.readTimeout);
    client.set_write_timeout(request.readTimeout);
    client.set_keep_alive(false);
    // A redirect is returned to the caller as the answer, with its 3xx code and headers.
    client.set_follow_location(false);
    client.set_url_encode(false);  // HttpUrl has encoded the target already
    client.enable_server_certificate_verification(true);
    if (!options.trustedCertificates.empty()) {
        client.set_ca_cert_path(options.trustedCertificates);
    }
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
    outgoing.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        // Tested before appending, so body never grows past the limit; exactly maxBodyBytes is
        // still accepted. Returning false makes httplib report Canceled, as other cancellations
        // do, and tooLarge lets Explain tell them apart.
        if (body.size() + length > options.maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    };

    // The flag test and the registration share one lock: an earlier Cancel is seen here, and a
    // later one finds client_ set.
    if (cancel != nullptr) {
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
    // The client is a local, so the token must let go of it before this function returns, whether
    // the send worked or not.
    if (cancel != nullptr) {
        std::lock_guard lock(cancel->mutex_);
        cancel->client_ = nullptr;
    }
    if (!answered) {
        return Failed(
            Explain(error, client, *url, request, Steady::now() - sent, tooLarge, options.maxBodyBytes));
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
    Engine& engine = engine_;
    // The operation is written only inside the posted task, so the worker never touches its
    // fields. done_ is set before the callback, which can therefore see a finished operation. The
    // task holds the engine rather than this client, so it does not depend on the client still
    // existing when it runs.
    engine_.mainThread().Post(
        [&engine, operation, done = std::move(done), response = std::move(response)]() mutable {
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
    // The worker uses network_ and options_ through this, so the client must outlive the thread;
    // the destructor joins it for that reason.
    std::thread thread(
        [this, operation, request = std::move(request), done = std::move(done), cancel, finished]() mutable {
            HttpResponse response = Perform(request, network_, options_, cancel.get());
            // A request seen as cancelled here is dropped silently: its callback is not run and
            // its operation stays unfinished.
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
    // Only workers that have set finished are joined, so a running request does not hold up the
    // frame. The join must come before the erase, because destroying a joinable std::thread ends
    // the process.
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

// All workers are cancelled before the first join, so they wind down side by side rather than one
// after another. Cancel does not interrupt a host lookup, so a join can last until that lookup
// ends or reaches its bound. Clearing the list makes a second call, such as the destructor after
// Shutdown, do nothing.
void HttpClient::StopAll() {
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
