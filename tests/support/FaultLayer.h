#pragma once

#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/PosixFileLayer.h"

namespace kiln::testing {

// The real file layer with a switch: it counts every step, and from a chosen step on either fails that
// one step (a full disk, a failing device) or stops everything, as if the process died there: that step
// and every later one does nothing, so what was half done stays on disk.
class FaultLayer : public kiln::FileLayer {
public:
    enum class Mode { Off, FailOne, StopAll };

    void Arm(Mode mode, int step) {
        std::lock_guard lock(mutex_);
        mode_ = mode;
        faultAt_ = step;
        steps_.clear();
    }
    int steps() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(steps_.size());
    }
    std::vector<std::string> log() const {
        std::lock_guard lock(mutex_);
        return steps_;
    }
    // How many files whose path contains `fragment` were created.
    int creates(const std::string& fragment) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const std::string& step : steps_) {
            count += step.rfind("create ", 0) == 0 && step.find(fragment) != std::string::npos;
        }
        return count;
    }

    kiln::FileStatus Create(const std::string& path, int& handle) override {
        if (Fault("create " + path)) {
            return Failed();
        }
        return real_.Create(path, handle);
    }
    kiln::FileStatus Write(int handle, std::span<const std::uint8_t> bytes, std::size_t& written) override {
        if (Fault("write")) {
            return Failed();
        }
        return real_.Write(handle, bytes, written);
    }
    kiln::FileStatus Flush(int handle) override {
        if (Fault("flush")) {
            return Failed();
        }
        return real_.Flush(handle);
    }
    kiln::FileStatus Close(int handle) override {
        // A stopped process leaks its descriptor; closing it keeps the test's own process tidy.
        if (Fault("close")) {
            real_.Close(handle);
            return Failed();
        }
        return real_.Close(handle);
    }
    kiln::FileStatus Rename(const std::string& from, const std::string& to) override {
        if (Fault("rename " + from + " -> " + to)) {
            return Failed();
        }
        return real_.Rename(from, to);
    }
    kiln::FileStatus RenameNoReplace(const std::string& from, const std::string& to) override {
        if (Fault("rename-new " + from + " -> " + to)) {
            return Failed();
        }
        return real_.RenameNoReplace(from, to);
    }
    kiln::FileStatus SyncFolder(const std::string& folder) override {
        if (Fault("sync " + folder)) {
            return Failed();
        }
        return real_.SyncFolder(folder);
    }
    kiln::FileStatus Remove(const std::string& path) override {
        if (Fault("remove " + path)) {
            return Failed();
        }
        return real_.Remove(path);
    }

private:
    bool Fault(std::string step) {
        std::lock_guard lock(mutex_);
        const int index = static_cast<int>(steps_.size());
        steps_.push_back(std::move(step));
        switch (mode_) {
            case Mode::Off:
                return false;
            case Mode::FailOne:
                return index == faultAt_;
            case Mode::StopAll:
                return index >= faultAt_;
        }
        return false;
    }
    static kiln::FileStatus Failed() { return kiln::FileStatus{EIO, "injected fault"}; }

    kiln::PosixFileLayer real_;
    mutable std::mutex mutex_;
    Mode mode_ = Mode::Off;
    int faultAt_ = -1;
    std::vector<std::string> steps_;
};

}  // namespace kiln::testing
