#pragma once

#include <set>
#include <string>

namespace wispdeck {

// The evidence media files in the data folder's "Media" folder.
class MediaStore {
public:
    // Deletes every media and temporary file whose id is not kept; returns how many went. Media have no
    // files yet, so there is nothing to delete.
    static int DeleteOrphans(const std::set<std::string>& keepIds);
};

}  // namespace wispdeck
