#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/NetStatus.h"

namespace kiln {

// What came back. `status` tells whether an answer came at all; `code` is the server's status code.
struct HttpResponse {
    NetStatus status;
    int code = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    // An answer with a status code from 200 to 299.
    bool ok() const { return status.ok() && code >= 200 && code < 300; }
    // The first header of that name, compared without case; empty when absent.
    std::string Header(std::string_view name) const;
};

}  // namespace kiln
