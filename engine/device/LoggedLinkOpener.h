#pragma once

#include <string>
#include <vector>

#include "engine/device/LinkOpener.h"

namespace kiln {

class Log;

// The headless opener: writes the link to the log and keeps a list, so scripts and tests can check what
// the game would have opened.
class LoggedLinkOpener : public LinkOpener {
public:
    explicit LoggedLinkOpener(Log& log) : log_(log) {}
    bool Open(const std::string& url, std::string& error) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    Log& log_;
    std::vector<std::string> opened_;
};

}  // namespace kiln
