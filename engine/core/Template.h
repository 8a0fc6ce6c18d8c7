#pragma once

#include <functional>
#include <string>

namespace kiln {

class GameObject;
class Scene;

// A named builder of an object tree. Instantiate runs it, places the result and only then wakes it, so a
// builder can wire its objects together freely.
struct Template {
    std::string name;
    std::function<GameObject&(Scene&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace kiln
