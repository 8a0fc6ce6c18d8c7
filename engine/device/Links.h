#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"
#include "engine/device/LinkOpener.h"

namespace kiln {

class Engine;

// Opens web pages and mail links outside the game. Only http://, https:// (with a host) and mailto:
// links pass; anything else, or a link with blanks or control characters in it, is refused with an error
// in the log, so a bad link can never start another program. A mail link keeps only its subject and body
// fields: others (attach, cc, bcc) are dropped with a warning, since some mail programs act on them.
class Links : public Service {
public:
    static constexpr std::size_t kMaxLength = 8192;

    // A null opener is replaced by the logging one.
    Links(Engine& engine, std::unique_ptr<LinkOpener> opener);

    // True when the link was handed to the opener.
    bool OpenURL(std::string_view url);
    // Empty when the link may be opened, else why not.
    static std::string Check(std::string_view url);
    // A link that passed Check, less the fields a mail link may not carry; their names, as
    // written, go to `dropped`.
    static std::string KeepMailFields(std::string_view url, std::vector<std::string>& dropped);

    LinkOpener& opener() { return *opener_; }
    ServiceOrder order() const override { return ServiceOrder::Device; }
    void BeginFrame() override { opener_->Poll(); }

private:
    Engine& engine_;
    std::unique_ptr<LinkOpener> opener_;
};

}  // namespace kiln
