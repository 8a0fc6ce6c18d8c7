/*
 * Lets cpp-httplib read and write through an OpenSSL connection, checking the socket with poll
 * before an SSL call. read and write repeat the wait when OpenSSL needs more from the socket, and
 * otherwise return a byte count, or -1 on a timeout or error. The SSL object and the socket are
 * borrowed: nothing here closes or frees them.
 */
#include "engine/net/TlsStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace kiln {
namespace {

// An address of another family leaves port as it was and ip empty, since text starts zeroed.
void Describe(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// SSL_read and SSL_write take an int length, so a larger request is shortened, and the caller sees
// from the returned count how much was moved.
int Clamp(size_t size) {
    return static_cast<int>(std::min<size_t>(size, std::numeric_limits<int>::max()));
}

}  // namespace

TlsStream::TlsStream(SSL* ssl, socket_t socket, std::chrono::microseconds readTimeout,
                     std::chrono::microseconds writeTimeout)
    : ssl_(ssl), socket_(socket), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

bool TlsStream::Wait(short events, std::chrono::microseconds timeout) const {
    pollfd entry{socket_, events, 0};
    // Rounding up keeps a short timeout from turning into 0, which makes poll return at once: 500
    // microseconds become 1 ms.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    int ready;
    do {
        ready = ::poll(&entry, 1,
                       static_cast<int>(std::min<long long>(milliseconds, std::numeric_limits<int>::max())));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool TlsStream::is_readable() const {
    // Bytes OpenSSL has already decrypted no longer show on the socket, so poll alone could wait
    // for data that is in hand.
    return SSL_pending(ssl_) > 0 || Wait(POLLIN, readTimeout_);
}

bool TlsStream::is_writable() const {
    return Wait(POLLOUT, writeTimeout_);
}

ssize_t TlsStream::read(char* ptr, size_t size) {
    // A TLS record can arrive in parts: a read that wants more waits for the socket again.
    for (;;) {
        if (!is_readable()) {
            return -1;
        }
        const int got = SSL_read(ssl_, ptr, Clamp(size));
        if (got > 0) {
            return got;
        }
        if (SSL_get_error(ssl_, got) != SSL_ERROR_WANT_READ) {
            return got == 0 ? 0 : -1;
        }
    }
}

ssize_t TlsStream::write(const char* ptr, size_t size) {
    for (;;) {
        if (!is_writable()) {
            return -1;
        }
        const int sent = SSL_write(ssl_, ptr, Clamp(size));
        if (sent > 0) {
            return sent;
        }
        // The retry passes the same ptr and size, as OpenSSL expects after SSL_ERROR_WANT_WRITE.
        if (SSL_get_error(ssl_, sent) != SSL_ERROR_WANT_WRITE) {
            return -1;
        }
    }
}

void TlsStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        Describe(address, ip, port);
    }
}

void TlsStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        Describe(address, ip, port);
    }
}

}  // namespace kiln
