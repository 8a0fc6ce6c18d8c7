#pragma once

#include "engine/core/Component.h"

namespace wispdeck {

// The window that asks for a store review. Its buttons only open links; it is left like any screen.
class ReviewRequestWindow : public kiln::Component {
public:
    // The app's store listing.
    void RequestReview();
    // A mail to the support address.
    void SendEmail();
    // The invitation to the maker's Discord server.
    void OpenDiscord();
};

}  // namespace wispdeck
