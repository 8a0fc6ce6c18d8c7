#pragma once

#include <string>

namespace kiln {

// What opens a link that Links has checked: the desktop's browser or mail program, or the log.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False when it could not be handed over; the reason goes to `error`.
    virtual bool Open(const std::string& url, std::string& error) = 0;
    // Once a frame, for housekeeping (finished helper processes).
    virtual void Poll() {}
};

}  // namespace kiln
