/*
 * Starts one helper process per link and keeps its id until Poll reaps it. Open does not wait, so
 * true means the helper started, not that it showed the link.
 */
#include "engine/device/SpawnLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace kiln {

SpawnLinkOpener::~SpawnLinkOpener() {
    Poll();
}

bool SpawnLinkOpener::Open(const std::string& url, std::string& error) {
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so strerror takes that and not errno.
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        error = program_ + ": " + std::strerror(failed);
        return false;
    }
    children_.push_back(child);
    return true;
}

void SpawnLinkOpener::Poll() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        // waitpid gives 0 while the child still runs, which keeps it in the list.
        return waitpid(child, &status, WNOHANG) != 0;  // finished, or no longer ours to wait for
    });
}

}  // namespace kiln
