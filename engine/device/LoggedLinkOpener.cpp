/*
 * Records links instead of starting anything, so OpenURL with this opener succeeds for a link that
 * passes Check.
 */
#include "engine/device/LoggedLinkOpener.h"

#include "engine/core/Log.h"

namespace kiln {

bool LoggedLinkOpener::Open(const std::string& url, std::string& /*error*/) {
    log_.Info("Links: open {}", url);
    opened_.push_back(url);
    return true;
}

}  // namespace kiln
