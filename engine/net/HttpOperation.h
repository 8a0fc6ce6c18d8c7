#pragma once

#include "engine/net/HttpResponse.h"

namespace kiln {

// A request in flight, for callers that poll rather than wait for a callback. It becomes done at the
// start of the frame in which the answer is delivered, on the main thread.
class HttpOperation {
public:
    bool isDone() const { return done_; }
    // Empty until done.
    const HttpResponse& response() const { return response_; }

private:
    friend class HttpClient;
    bool done_ = false;
    HttpResponse response_;
};

}  // namespace kiln
