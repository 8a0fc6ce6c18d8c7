#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/device/LinkOpener.h"

namespace kiln {

// The desktop opener: starts xdg-open (or another program) with posix_spawn, the link as its one and
// only argument, so no shell ever reads the link. Finished helpers are reaped once a frame without
// waiting; one still running when the game ends is left to the system.
class SpawnLinkOpener : public LinkOpener {
public:
    explicit SpawnLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SpawnLinkOpener() override;
    SpawnLinkOpener(const SpawnLinkOpener&) = delete;
    SpawnLinkOpener& operator=(const SpawnLinkOpener&) = delete;

    bool Open(const std::string& url, std::string& error) override;
    void Poll() override;
    int runningCount() const { return static_cast<int>(children_.size()); }

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace kiln
