/*
 * Forwards clipboard text to a backend that the constructor makes sure is not null, so SetText
 * calls it unchecked and only has to log a refusal.
 */
#include "engine/device/Clipboard.h"

#include "engine/core/Engine.h"
#include "engine/device/MemoryClipboard.h"

namespace kiln {

Clipboard::Clipboard(Engine& engine, std::unique_ptr<ClipboardBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<MemoryClipboard>()) {}

void Clipboard::SetText(const std::string& text) {
    std::string error;
    if (!backend_->Set(text, error)) {
        engine_.log().Warning("Clipboard: the system refused the text: {}", error);
    }
}

}  // namespace kiln
