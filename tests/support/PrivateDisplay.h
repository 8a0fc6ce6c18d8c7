#pragma once

namespace kiln::testing {

// An X server for this test program, when the machine has none running but can start one: Xvfb picks a
// free display itself and tells its number through a pipe. DISPLAY points at it while it lives. One serves
// the whole program, because SDL keeps its display connection for the life of the process.
class PrivateDisplay {
public:
    static PrivateDisplay& Shared();

    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool available() const { return available_; }

private:
    int server_ = 0;  // the server's process id, 0 when none was started
    bool available_ = false;
    bool ownsDisplay_ = false;
};

}  // namespace kiln::testing
