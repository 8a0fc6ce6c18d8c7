#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "scene/DeskSkinData.h"

namespace wispdeck {

// The catalogue read as desk skins: its "skin" array, in file order; every other section is ignored.
struct DeskSkinLibrary {
    std::vector<DeskSkinData> skin;

    // The catalogue text read whole; none when it does not parse.
    static std::optional<DeskSkinLibrary> Parse(std::string_view catalog);
    // The first skin whose id is exactly `id` (letter case counts); null when none.
    const DeskSkinData* Find(std::string_view id) const;
};
KILN_RECORD(DeskSkinLibrary, skin);

}  // namespace wispdeck
