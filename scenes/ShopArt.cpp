/*
 * Turns the sprite paths listed in shop/icons.json into a ShopArt, looking each path up in
 * PhoneArt. Load needs both the PhoneArt and the Resources service and a JSON object in the file;
 * if one of these is missing it returns a ShopArt with nothing in it. A bad key costs only its own
 * field.
 */
#include "scenes/ShopArt.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/io/JsonDocument.h"
#include "engine/render/Resources.h"
#include "engine/render/TextAsset.h"
#include "scenes/PhoneArt.h"

namespace wispdeck {

namespace {

// A missing key or a value that is not a string gives an empty Ref, without asking the art.
kiln::Ref<kiln::Sprite> Named(PhoneArt& art, const kiln::OrderedJson& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? art.Sprite(found->get<std::string>()) : nullptr;
}

// A missing key or a value that is not an array gives an empty list. The list ["a", 5, "b"] gives
// three entries, the middle one empty.
std::vector<kiln::Ref<kiln::Sprite>> Listed(PhoneArt& art, const kiln::OrderedJson& json, const char* key) {
    std::vector<kiln::Ref<kiln::Sprite>> sprites;
    const auto found = json.find(key);
    if (found == json.end() || !found->is_array()) {
        return sprites;
    }
    for (const kiln::OrderedJson& path : *found) {
        // An entry that names nothing keeps its place, so the indices of the others hold.
        sprites.push_back(path.is_string() ? art.Sprite(path.get<std::string>()) : nullptr);
    }
    return sprites;
}

}  // namespace

ShopArt ShopArt::Load(kiln::Engine& engine) {
    ShopArt loaded;
    auto* art = engine.FindService<PhoneArt>();
    auto* resources = engine.FindService<kiln::Resources>();
    if (art == nullptr || resources == nullptr) {
        return loaded;
    }
    const kiln::Ref<kiln::TextAsset> text = resources->Load<kiln::TextAsset>("shop/icons");
    std::string error;
    // If the asset did not load, error stays empty and the warning leaves out its ": " part.
    const std::optional<kiln::OrderedJson> json =
        text ? kiln::ParseJsonDocument(text->text(), &error) : std::nullopt;
    if (!json || !json->is_object()) {
        engine.log().Warning("ShopArt: shop/icons.json cannot be read{}{}; the shop shows no pictures",
                             error.empty() ? "" : ": ", error);
        return loaded;
    }
    loaded.shopIcons = Listed(*art, *json, "shopIcons");
    loaded.skinIcons = Listed(*art, *json, "skinIcons");
    loaded.checkboxTicked = Named(*art, *json, "checkboxTicked");
    loaded.checkboxUnticked = Named(*art, *json, "checkboxUnticked");
    loaded.uiSprite = Named(*art, *json, "uiSprite");
    return loaded;
}

}  // namespace wispdeck
