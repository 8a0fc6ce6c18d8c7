#pragma once

#include <string_view>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "phone/ShopItem.h"

namespace kiln {
class Log;
}

namespace wispdeck {

// The packaged shop catalogue: one list of entries a section, each section one page of the shop.
struct ShopCatalog {
    std::vector<ShopItem> category;
    std::vector<ShopItem> equipment;
    std::vector<ShopItem> app;
    std::vector<ShopItem> upgrade;
    std::vector<ShopItem> skin;

    // Every entry, section by section in the shop's order, each typed with its section's name.
    std::vector<ShopItem> Items() const;
    // The entries of the section "skin", typed "skin".
    std::vector<ShopItem> Skins() const;

    // Reads the catalogue text; an unreadable one gives an empty catalogue and logs an error naming
    // `reader`, the one fields of the wrong kind a warning.
    static ShopCatalog Parse(std::string_view text, kiln::Log& log, std::string_view reader);
};

KILN_RECORD(ShopCatalog, category, equipment, app, upgrade, skin);

}  // namespace wispdeck
