#pragma once

#include <memory>
#include <string>

#include "engine/core/Service.h"
#include "engine/device/ClipboardBackend.h"

namespace kiln {

class Engine;

// The system clipboard's text.
class Clipboard : public Service {
public:
    // A null backend is replaced by a memory clipboard.
    Clipboard(Engine& engine, std::unique_ptr<ClipboardBackend> backend);
    ServiceOrder order() const override { return ServiceOrder::Device; }

    std::string text() const { return backend_->Get(); }
    // A refusal of the system is logged as a warning; the clipboard then keeps what it had.
    void SetText(const std::string& text);
    ClipboardBackend& backend() { return *backend_; }

private:
    Engine& engine_;
    std::unique_ptr<ClipboardBackend> backend_;
};

}  // namespace kiln
