#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Service.h"
#include "engine/net/DnsResolver.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/NetworkSwitch.h"

namespace httplib {
class ClientImpl;
}

namespace kiln {

class Engine;

struct HttpClientOptions {
    std::string userAgent = "wispdeck";
    // A longer answer is cut off and reported as a failure.
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
    // The answer's header block: more bytes or header lines than these fail the request unread.
    std::size_t maxHeaderBytes = 64 * 1024;
    int maxHeaderLines = 100;
    // A PEM file of the certificates to trust instead of the system's store, for tests that run their
    // own authority. Empty: the system's store.
    std::string trustedCertificates;
    DnsResolver::Lookup lookup = DnsResolver::SystemLookup;
};

// Lets another thread stop a request that is running.
class HttpCancelToken {
public:
    void Cancel();
    bool cancelled() const;

private:
    friend class HttpClient;
    mutable std::mutex mutex_;
    httplib::ClientImpl* client_ = nullptr;
    bool cancelled_ = false;
};

// HTTP and HTTPS requests on cpp-httplib. Each request runs on a worker of its own; its answer is
// delivered on the main thread at the start of a later frame, as a callback and through the returned
// operation. HTTPS checks the server's certificate and host name against the system's store (or the
// options' certificates); a failed check is a failed request, never a retry over plain http. The host
// is looked up within the connect timeout. With the network switched off every request fails at once,
// loopback included. Redirects are not followed: a 3xx answer comes back as it is. A request with a header
// that could split the request fails before anything is sent; an answer whose header block passes the
// options' bounds, or that is not over by the request's deadline, fails there and is read no further.
class HttpClient : public Service {
public:
    using Completion = std::function<void(const HttpResponse& response)>;

    // `network` must outlive the client.
    HttpClient(Engine& engine, const NetworkSwitch& network, HttpClientOptions options = {});
    ServiceOrder order() const override { return ServiceOrder::Device; }
    ~HttpClient() override;

    std::shared_ptr<HttpOperation> Send(HttpRequest request, Completion done = {});
    std::shared_ptr<HttpOperation> Get(std::string url, Completion done = {});
    int inFlightCount() const { return static_cast<int>(workers_.size()); }

    void BeginFrame() override;
    // Stops the requests still running and waits for their workers; their answers are not delivered.
    void Shutdown() override;

    // The request on the calling thread, start to end.
    static HttpResponse Perform(const HttpRequest& request, const NetworkSwitch& network,
                                const HttpClientOptions& options, HttpCancelToken* cancel = nullptr);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<HttpCancelToken> cancel;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void Deliver(const std::shared_ptr<HttpOperation>& operation, Completion done, HttpResponse response);
    void StopAll();

    Engine& engine_;
    const NetworkSwitch& network_;
    HttpClientOptions options_;
    std::vector<Worker> workers_;
};

}  // namespace kiln
