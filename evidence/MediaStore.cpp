#include "evidence/MediaStore.h"

namespace wispdeck {

int MediaStore::DeleteOrphans(const std::set<std::string>& keepIds) {
    static_cast<void>(keepIds);
    return 0;
}

}  // namespace wispdeck
