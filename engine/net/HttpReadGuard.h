#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace kiln {

// Reads an answer through another stream within bounds: the header block (status line, header lines
// and the blank line, counted together with any 1xx block before it) may hold at most `headerBytes`
// bytes and `headerLines` header lines, and no read or write starts after the deadline. Past a bound the
// read fails, so cpp-httplib stops there and nothing more of the answer is read; `stop` says which bound.
class HttpReadGuard : public httplib::Stream {
public:
    enum class Stop { None, HeaderBytes, HeaderLines, Deadline };
    struct Limits {
        std::size_t headerBytes = 64 * 1024;
        int headerLines = 100;
        std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    };

    HttpReadGuard(httplib::Stream& inner, const Limits& limits, Stop& stop);

    bool is_readable() const override { return inner_.is_readable(); }
    bool is_writable() const override { return inner_.is_writable(); }
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return inner_.socket(); }

private:
    bool Late();
    // Counts one byte of the header block; false once a bound is passed.
    bool Count(char byte);

    httplib::Stream& inner_;
    const Limits& limits_;
    Stop& stop_;
    bool headersDone_ = false;
    std::size_t bytes_ = 0;
    int lines_ = 0;
    std::size_t lineLength_ = 0;
    bool onlyReturn_ = false;
    // The status line of the block being read: a 1xx block is followed by another.
    std::string status_;
};

}  // namespace kiln
