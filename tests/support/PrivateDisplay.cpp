/*
 * Finds or starts an X display when the object is constructed, and undoes just what it did itself
 * on destruction.
 */
#include "tests/support/PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace kiln::testing {

PrivateDisplay& PrivateDisplay::Shared() {
    static PrivateDisplay display;
    return display;
}

PrivateDisplay::PrivateDisplay() {
    // An empty DISPLAY counts as unset. An existing display is used as it is, and ownsDisplay_
    // stays false so the destructor leaves the variable alone.
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        available_ = true;
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    std::string fd = std::to_string(fds[1]);
    pid_t pid = 0;
    std::string program = "Xvfb";
    std::string displayFd = "-displayfd";
    std::string noListen = "-nolisten";
    std::string tcp = "tcp";
    char* argv[] = {program.data(), displayFd.data(), fd.data(), noListen.data(), tcp.data(), nullptr};
    // The server must not hold the test's output open: a runner reading it would wait on the server too.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid, "Xvfb", &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    // Stored before the number is read, so the destructor stops the server even if no number
    // arrives.
    server_ = pid;
    // With this copy of the write end closed, read reports the end of the pipe if the server exits
    // early.
    close(fds[1]);
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    // Each byte may take up to 5 s. Reading "99" and a newline gives DISPLAY ":99".
    while (poll(&wait, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    available_ = true;
    ownsDisplay_ = true;
}

PrivateDisplay::~PrivateDisplay() {
    if (ownsDisplay_) {
        unsetenv("DISPLAY");
    }
    // The check matters because kill with process id 0 would signal this whole process group.
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status = 0;
        waitpid(server_, &status, 0);
    }
}

}  // namespace kiln::testing
