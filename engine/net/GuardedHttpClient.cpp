/*
 * Puts an HttpReadGuard between httplib and the connection, so the callback that does the exchange
 * works under limits_ and stop_. The plain client wraps the stream httplib builds; the TLS client
 * wraps a TlsStream made here from the socket's ssl handle.
 */
#include "engine/net/GuardedHttpClient.h"

#include <chrono>

#include "engine/net/TlsStream.h"

namespace kiln {
namespace {

std::chrono::microseconds Timeout(time_t seconds, time_t microseconds) {
    // The two parts add up: 1 and 500000 give 1500000 microseconds.
    return std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds);
}

}  // namespace

template <>
bool GuardedHttpClient<httplib::ClientImpl>::process_socket(
    const Socket& socket, std::function<bool(httplib::Stream& strm)> callback) {
    return httplib::detail::process_client_socket(socket.sock, read_timeout_sec_, read_timeout_usec_,
                                                  write_timeout_sec_, write_timeout_usec_,
                                                  [&](httplib::Stream& stream) {
                                                      HttpReadGuard guarded(stream, limits_, stop_);
                                                      return callback(guarded);
                                                  });
}

template <>
bool GuardedHttpClient<httplib::SSLClient>::process_socket(
    const Socket& socket, std::function<bool(httplib::Stream& strm)> callback) {
    TlsStream stream(socket.ssl, socket.sock, Timeout(read_timeout_sec_, read_timeout_usec_),
                     Timeout(write_timeout_sec_, write_timeout_usec_));
    HttpReadGuard guarded(stream, limits_, stop_);
    return callback(guarded);
}

// These must follow the specialisations above, or they would instantiate the general
// process_socket first.
template class GuardedHttpClient<httplib::ClientImpl>;
template class GuardedHttpClient<httplib::SSLClient>;

}  // namespace kiln
