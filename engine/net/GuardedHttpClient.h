#pragma once

#include <httplib.h>

#include <functional>
#include <string>

#include "engine/net/HttpReadGuard.h"

namespace kiln {

// A cpp-httplib client, httplib::ClientImpl for http or httplib::SSLClient for https, that reads every
// answer through an HttpReadGuard: cpp-httplib bounds neither the number of header lines nor a whole
// request's time, so these limits live here. For https, cpp-httplib makes the TLS connection and checks
// the certificate, and the answer is read through a TlsStream.
template <class Base>
class GuardedHttpClient : public Base {
public:
    // `limits` and `stop` must outlive the client.
    GuardedHttpClient(const std::string& host, int port, const HttpReadGuard::Limits& limits,
                      HttpReadGuard::Stop& stop)
        : Base(host, port), limits_(limits), stop_(stop) {}

private:
    using Socket = typename Base::Socket;
    bool process_socket(const Socket& socket, std::function<bool(httplib::Stream& strm)> callback) override;

    const HttpReadGuard::Limits& limits_;
    HttpReadGuard::Stop& stop_;
};

template <>
bool GuardedHttpClient<httplib::ClientImpl>::process_socket(
    const Socket& socket, std::function<bool(httplib::Stream& strm)> callback);
template <>
bool GuardedHttpClient<httplib::SSLClient>::process_socket(
    const Socket& socket, std::function<bool(httplib::Stream& strm)> callback);

extern template class GuardedHttpClient<httplib::ClientImpl>;
extern template class GuardedHttpClient<httplib::SSLClient>;

}  // namespace kiln
