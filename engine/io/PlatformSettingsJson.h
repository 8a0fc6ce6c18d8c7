#pragma once

#include <string>
#include <string_view>

#include "engine/core/PlatformSettings.h"
#include "engine/io/JsonRecord.h"

namespace kiln {

// Core cannot include the JSON code, so the record declaration of its settings lives here. A field
// added to PlatformSettings must be added here too, or --config files cannot set it.
KILN_RECORD(PlatformSettings, dataDir, contentDir, ntpHost, ntpPort, ntpLocal, webHosts, latitude, longitude,
            permissions, internetReachable, windowWidth, windowHeight, gyroscopeSupported,
            accelerometerSupported, compassSupported, locationSupported, locationEnabledByUser,
            galleryPermission, policiesHost, profileDiscord, profileX, profileFacebook, profileInstagram,
            profileTiktok, profileYoutube, supportAddress, storeHost, storeAppId, discordInvite);

// Overrides `settings` with the keys of a --config document; absent keys keep their values. Returns
// false with the reason in `error` when the text is refused (then nothing changes) or when some values
// had the wrong kind (then the others still apply).
bool ReadPlatformSettings(std::string_view json, PlatformSettings& settings, std::string* error);

}  // namespace kiln
