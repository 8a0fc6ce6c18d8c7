#pragma once

#include "engine/device/ClipboardBackend.h"

namespace kiln {

// The headless clipboard: the text stays in this process.
class MemoryClipboard : public ClipboardBackend {
public:
    std::string_view name() const override { return "memory"; }
    std::string Get() override { return text_; }
    bool Set(const std::string& text, std::string& /*error*/) override {
        text_ = text;
        return true;
    }

private:
    std::string text_;
};

}  // namespace kiln
