#pragma once

#include <cstdint>
#include <string>

#include "engine/io/JsonRecord.h"

namespace wispdeck {

// One entry of the packaged shop catalogue: an item to buy, or on the start page a category naming the
// page it opens.
struct ShopItem {
    std::string id;
    std::string type;  // the catalogue section it stands in, set on loading
    std::string text;
    std::int32_t price = 0;          // -1: no price (a category)
    std::int32_t requiredLevel = 0;  // -1 or 0: no level needed
    std::string requiredId;          // empty: nothing to buy first
    std::int32_t icon = 0;           // index into the screen's icon list; -1: no picture
    std::string description;
    bool ad = false;  // obtained by watching an advert instead of paying

    bool operator==(const ShopItem&) const = default;
};

KILN_RECORD(ShopItem, id, type, text, price, requiredLevel, requiredId, icon, description, ad);

}  // namespace wispdeck
