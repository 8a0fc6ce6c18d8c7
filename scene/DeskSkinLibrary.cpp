/*
 * Parses the catalogue into a library returned by value and looks skins up by a linear walk.
 */
#include "scene/DeskSkinLibrary.h"

namespace wispdeck {

std::optional<DeskSkinLibrary> DeskSkinLibrary::Parse(std::string_view catalog) {
    DeskSkinLibrary library;
    if (!kiln::ReadJson(catalog, library).applied()) {
        return std::nullopt;
    }
    return library;
}

const DeskSkinData* DeskSkinLibrary::Find(std::string_view id) const {
    for (const DeskSkinData& entry : skin) {
        if (entry.id == id) {
            // Points into `skin`, so it lasts only while that vector is alive and unchanged.
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace wispdeck
