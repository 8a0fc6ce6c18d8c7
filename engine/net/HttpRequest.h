#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace kiln {

struct HttpRequest {
    std::string method = "GET";  // GET, HEAD, POST, PUT or DELETE
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/octet-stream";  // for a request with a body
    // Looking the host up and connecting, together.
    std::chrono::milliseconds connectTimeout{10000};
    // Waiting for the server's next bytes.
    std::chrono::milliseconds readTimeout{30000};
};

}  // namespace kiln
