/*
 * Loads the phone's sprites on demand and gives them the nine-slice borders listed in their
 * folder's JSON. Skin asks the engine's PhoneArt for a sprite; Sprite answers from its cache or,
 * on the first request for a name, makes sure the folder's slice list has been read, loads the
 * picture and combines the two. Borders are keyed by full path, sprites by the name as it was
 * asked for. Failures are remembered as well, so a missing picture or list is not tried again.
 */
#include "scenes/PhoneArt.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/io/JsonDocument.h"
#include "engine/render/Resources.h"
#include "engine/render/TextAsset.h"

namespace wispdeck {

namespace {

constexpr std::string_view kFolder = "phone";

// The sprite's path under the content folder: a bare name is one of the phone's own.
std::string PathOf(std::string_view name) {
    return name.find('/') == std::string_view::npos ? std::string(kFolder) + "/" + std::string(name)
                                                    : std::string(name);
}

}  // namespace

void PhoneArt::ReadSlices(const std::string& folder) {
    // Marked before anything can fail, so a folder whose list is missing or malformed is tried and
    // reported just once.
    slicesRead_.insert(folder);
    auto* resources = engine_->FindService<kiln::Resources>();
    const kiln::Ref<kiln::TextAsset> text =
        resources == nullptr ? nullptr : resources->Load<kiln::TextAsset>(folder + "/slices");
    if (!text) {
        engine_->log().Warning("PhoneArt: no {}/slices.json; the phone's panels stretch unsliced", folder);
        return;
    }
    std::string error;
    const std::optional<kiln::OrderedJson> json = kiln::ParseJsonDocument(text->text(), &error);
    const kiln::OrderedJson* sprites =
        json && json->is_object() && json->contains("sprites") ? &(*json)["sprites"] : nullptr;
    if (sprites == nullptr || !sprites->is_object()) {
        engine_->log().Warning("PhoneArt: {}/slices.json holds no sprite list{}{}", folder,
                               error.empty() ? "" : ": ", error);
        return;
    }
    for (const auto& [file, entry] : sprites->items()) {
        const kiln::OrderedJson* border =
            entry.is_object() && entry.contains("border") ? &entry["border"] : nullptr;
        // A bad entry costs only its own border: the loop goes on with the next one. The size and
        // type checks must come before the four reads below.
        if (border == nullptr || !border->is_array() || border->size() != 4 ||
            !std::all_of(border->begin(), border->end(), [](const auto& v) { return v.is_number(); })) {
            engine_->log().Warning("PhoneArt: {}/slices.json: {} has no border of four numbers", folder,
                                   file);
            continue;
        }
        // The extension is dropped so the key equals what PathOf gives: "panel.png" in folder
        // "phone" is stored as "phone/panel".
        std::string name = file;
        if (name.ends_with(".png")) {
            name.resize(name.size() - 4);
        }
        borders_[folder + "/" + name] = {(*border)[0].get<float>(), (*border)[1].get<float>(),
                                         (*border)[2].get<float>(), (*border)[3].get<float>()};
    }
}

kiln::Ref<kiln::Sprite> PhoneArt::Sprite(std::string_view name) {
    if (const auto found = sprites_.find(name); found != sprites_.end()) {
        return found->second;
    }
    const std::string path = PathOf(name);
    // PathOf guarantees a slash, so rfind finds one: "panel" gives the folder "phone" and
    // "shop/row" gives "shop".
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!slicesRead_.contains(folder)) {
        ReadSlices(folder);
    }
    auto* resources = engine_->FindService<kiln::Resources>();
    kiln::Ref<kiln::Sprite> whole = resources == nullptr ? nullptr : resources->Load<kiln::Sprite>(path);
    // This creates the cache entry, null at first, before the outcome is known. The early return
    // for a missing picture leaves that null behind, and later calls find it without a second
    // warning.
    kiln::Ref<kiln::Sprite>& kept = sprites_[std::string(name)];
    if (!whole) {
        engine_->log().Warning("PhoneArt: no {}.png; the phone draws a flat colour there", path);
        return kept;
    }
    const auto border = borders_.find(path);
    if (border == borders_.end()) {
        kept = whole;
        return kept;
    }
    // The loaded sprite stays as it is; a second one over the same texture and rect carries the
    // border.
    kept = engine_->CreateAsset<kiln::Sprite>(whole->texture(), whole->rect(), whole->pivot(),
                                              whole->pixelsPerUnit(), border->second);
    kept->SetName(std::string(name));
    return kept;
}

bool PhoneArt::Skin(kiln::ui::Image& image, std::string_view name, kiln::Color fallback) {
    auto* art = image.engine().FindService<PhoneArt>();
    const kiln::Ref<kiln::Sprite> sprite = art == nullptr ? nullptr : art->Sprite(name);
    if (!sprite) {
        image.SetColor(fallback);
        return false;
    }
    image.SetSprite(sprite);
    const glm::vec4 border = sprite->border();
    // Four zeros count as no border, so a sprite listed that way in slices.json is drawn simple
    // too.
    image.SetType(border == glm::vec4(0) ? kiln::ui::ImageType::Simple : kiln::ui::ImageType::Sliced);
    image.SetColor({1, 1, 1, 1});
    return true;
}

}  // namespace wispdeck
