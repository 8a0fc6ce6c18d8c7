#pragma once

#include <string>

namespace kiln {

// A background scene load. The scene is built at the end of the frame it was asked in and held at
// progress 0.9 until allowSceneActivation is true at the end of a frame.
class AsyncOperation {
public:
    bool allowSceneActivation = true;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class Engine;
    std::string sceneName_;
    bool built_ = false;
    bool done_ = false;
    float progress_ = 0;
};

}  // namespace kiln
