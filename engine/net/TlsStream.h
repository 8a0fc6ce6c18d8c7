#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

namespace kiln {

// A cpp-httplib stream over an established TLS connection, so kiln can put its own stream between the
// connection and cpp-httplib's reader (cpp-httplib keeps its own one private). Each read and write waits
// at most its timeout for the socket.
class TlsStream : public httplib::Stream {
public:
    TlsStream(SSL* ssl, socket_t socket, std::chrono::microseconds readTimeout,
              std::chrono::microseconds writeTimeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

private:
    bool Wait(short events, std::chrono::microseconds timeout) const;

    SSL* ssl_;
    socket_t socket_;
    std::chrono::microseconds readTimeout_;
    std::chrono::microseconds writeTimeout_;
};

}  // namespace kiln
