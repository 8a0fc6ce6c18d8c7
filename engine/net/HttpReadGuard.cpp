/*
 * Passes reads and writes on to another stream and stops them once a header bound or the deadline
 * is passed. read hands new bytes to Count until the blank line that ends the headers; body bytes
 * go by uncounted. The reason for a stop stays in the caller's Stop, and while it is set each
 * later read and write returns -1.
 */
#include "engine/net/HttpReadGuard.h"

namespace kiln {

HttpReadGuard::HttpReadGuard(httplib::Stream& inner, const Limits& limits, Stop& stop)
    : inner_(inner), limits_(limits), stop_(stop) {}

// The clock is checked before a call, so one already under way can still finish after the
// deadline.
bool HttpReadGuard::Late() {
    if (std::chrono::steady_clock::now() < limits_.deadline) {
        return false;
    }
    stop_ = Stop::Deadline;
    return true;
}

ssize_t HttpReadGuard::read(char* ptr, size_t size) {
    if (stop_ != Stop::None || Late()) {
        return -1;
    }
    const ssize_t got = inner_.read(ptr, size);
    if (got <= 0 || headersDone_) {
        return got;
    }
    for (ssize_t i = 0; i < got && !headersDone_; ++i) {
        if (!Count(ptr[i])) {
            return -1;
        }
    }
    return got;
}

bool HttpReadGuard::Count(char byte) {
    if (++bytes_ > limits_.headerBytes) {
        stop_ = Stop::HeaderBytes;
        return false;
    }
    if (byte != '\n') {
        if (lines_ == 0 && status_.size() < 16) {
            status_ += byte;
        }
        ++lineLength_;
        onlyReturn_ = lineLength_ == 1 && byte == '\r';
        return true;
    }
    // For CR LF, the CR sets onlyReturn_ at length 1 and the LF then finds a blank line; a bare LF
    // counts as blank too. A blank line ahead of the status line ends nothing.
    const bool blank = lineLength_ == 0 || (lineLength_ == 1 && onlyReturn_);
    lineLength_ = 0;
    if (blank && lines_ > 0) {
        // "HTTP/1.1 1xx": an interim answer, and another header block follows.
        const bool interim = status_.size() > 9 && status_[9] == '1';
        headersDone_ = !interim;
        lines_ = 0;
        status_.clear();
        return true;
    }
    // The status line is no header line.
    if (++lines_ > limits_.headerLines + 1) {
        stop_ = Stop::HeaderLines;
        return false;
    }
    return true;
}

ssize_t HttpReadGuard::write(const char* ptr, size_t size) {
    if (stop_ != Stop::None || Late()) {
        return -1;
    }
    return inner_.write(ptr, size);
}

void HttpReadGuard::get_remote_ip_and_port(std::string& ip, int& port) const {
    inner_.get_remote_ip_and_port(ip, port);
}

void HttpReadGuard::get_local_ip_and_port(std::string& ip, int& port) const {
    inner_.get_local_ip_and_port(ip, port);
}

}  // namespace kiln
