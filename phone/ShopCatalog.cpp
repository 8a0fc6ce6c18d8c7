/*
 * Reads the shop catalogue from JSON text and flattens its sections into one list of typed
 * entries.
 */
#include "phone/ShopCatalog.h"

#include <string>

#include "engine/core/Log.h"

namespace wispdeck {

namespace {

// Works on copies, so the catalogue's own lists keep the type they were read with; any type given
// in the JSON is replaced by the section's name.
void Append(std::vector<ShopItem>& into, const std::vector<ShopItem>& section, const char* type) {
    for (ShopItem item : section) {
        item.type = type;
        into.push_back(std::move(item));
    }
}

}  // namespace

std::vector<ShopItem> ShopCatalog::Items() const {
    std::vector<ShopItem> items;
    Append(items, category, "category");
    Append(items, equipment, "equipment");
    Append(items, app, "app");
    Append(items, upgrade, "upgrade");
    Append(items, skin, "skin");
    return items;
}

std::vector<ShopItem> ShopCatalog::Skins() const {
    std::vector<ShopItem> items;
    Append(items, skin, "skin");
    return items;
}

ShopCatalog ShopCatalog::Parse(std::string_view text, kiln::Log& log, std::string_view reader) {
    ShopCatalog catalog;
    if (text.empty()) {
        log.Error("{}: no shop catalogue; the shop is empty", reader);
        return catalog;
    }
    const kiln::JsonReadResult read = kiln::ReadJson(text, catalog);
    if (!read.applied()) {
        log.Error("{}: the shop catalogue cannot be read ({}); the shop is empty", reader, read.Describe());
        // Returns a fresh catalogue instead of the one handed to the reader, so a failed read
        // cannot pass on half-filled sections.
        return {};
    }
    if (!read.ok()) {
        log.Warning("{}: the shop catalogue has values it leaves out: {}", reader, read.Describe());
    }
    return catalog;
}

}  // namespace wispdeck
