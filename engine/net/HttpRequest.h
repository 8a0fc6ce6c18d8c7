#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace kiln {

struct HttpRequest {
    std::string method = "GET";  // GET, HEAD, POST, PUT or DELETE
    std::string url;
    // A name must be a token; neither a name nor a value may hold CR, LF or NUL.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/octet-stream";  // for a request with a body
    // Looking the host up and connecting, together.
    std::chrono::milliseconds connectTimeout{10000};
    // Waiting for the server's next bytes.
    std::chrono::milliseconds readTimeout{30000};
    // The whole request, from the lookup to the answer's last byte: a server that trickles its answer
    // fails at the first read after this.
    std::chrono::milliseconds deadline{120000};
};

}  // namespace kiln
