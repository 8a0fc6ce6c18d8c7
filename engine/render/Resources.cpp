/*
 * Resolves resource paths to assets that were registered in code or come from files in the content
 * folder. A request is normalised to a key and looked up in entries_; when nothing live is there,
 * LoadFile runs each loader whose file exists and appends the results to the same map. tried_
 * remembers which paths have been to disk, and UnloadAll clears it along with the entries that
 * came from files, so that a later request reads them again.
 */
#include "engine/render/Resources.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Model.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAsset.h"
#include "engine/render/Texture2D.h"

namespace kiln {
namespace {

// 64 MiB (67,108,864 bytes), handed to the PNG and text reads as their limit; LoadModel passes no
// limit to GltfLoader.
constexpr std::uint64_t kMaxAssetBytes = 64u << 20;

// Gives two assets at one path, which Load tells apart by type. The texture starts at 1x1 and is
// filled by LoadImage; if the bytes do not decode it is destroyed again, so a failed load leaves
// no asset behind.
Resources::Loaded LoadPng(Engine& engine, const std::filesystem::path& file, const std::string& path,
                          std::string& error) {
    std::vector<std::uint8_t> bytes;
    const FileStatus status = Files::ReadBytes(file, bytes, kMaxAssetBytes);
    if (!status) {
        error = status.message;
        return {};
    }
    Ref<Texture2D> texture = engine.CreateAsset<Texture2D>(engine, 1, 1, TextureFormat::RGBA32);
    texture->SetName(file.stem().string());
    if (!texture->LoadImage(bytes)) {
        engine.Destroy(*texture);
        error = "not a readable PNG";
        return {};
    }
    // Made after LoadImage because the rectangle takes the decoded size: a 64 by 32 picture gives
    // Rect{0, 0, 64, 32}.
    Ref<Sprite> sprite = engine.CreateAsset<Sprite>(
        Ref<Texture>(texture),
        Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    sprite->SetName(texture->name());
    return {{path, texture}, {path, sprite}};
}

Resources::Loaded LoadText(Engine& engine, const std::filesystem::path& file, const std::string& path,
                           std::string& error) {
    std::string text;
    const FileStatus status = Files::ReadText(file, text, kMaxAssetBytes);
    if (!status) {
        error = status.message;
        return {};
    }
    Ref<TextAsset> asset = engine.CreateAsset<TextAsset>(std::move(text));
    asset->SetName(file.stem().string());
    return {{path, asset}};
}

Resources::Loaded LoadModel(Engine& engine, const std::filesystem::path& file, const std::string& path,
                            std::string& error) {
    Ref<Model> model = GltfLoader::Load(engine, file, error);
    if (!model) {
        return {};
    }
    Resources::Loaded loaded{{path, model}};
    for (const Ref<Mesh>& mesh : model->meshes) {
        loaded.emplace_back(path + "/" + mesh->name(), mesh);
    }
    // The first mesh gets a second entry at the model's own path, so asking for a Mesh at "room"
    // finds it beside the Model. Collect drops the repeat.
    if (!model->meshes.empty()) {
        loaded.emplace_back(path, model->meshes.front());
    }
    for (const Ref<Material>& material : model->materials) {
        loaded.emplace_back(path + "/" + material->name(), material);
    }
    for (const Ref<Texture2D>& texture : model->textures) {
        // A texture here can be null, so test it before calling name().
        if (texture) {
            loaded.emplace_back(path + "/" + texture->name(), texture);
        }
    }
    return loaded;
}

}  // namespace

Resources::Resources(Engine& engine, std::filesystem::path contentFolder)
    : engine_(&engine), folder_(std::move(contentFolder)) {
    // LoadFile tries loaders in this order, so if room.png and room.json both exist, the PNG's
    // assets come first in the entry list.
    RegisterLoader(".png", LoadPng);
    for (const char* extension : {".txt", ".json", ".csv", ".bytes"}) {
        RegisterLoader(extension, LoadText);
    }
    RegisterLoader(".gltf", LoadModel);
    RegisterLoader(".glb", LoadModel);
}

// Forgetting the tried paths lets them be looked up in the new folder. Assets loaded from the old
// folder stay in entries_ until UnloadAll.
void Resources::SetContentFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    tried_.clear();
}

// Splits at either slash and drops empty and "." parts, so "ui\icons//./candle" becomes
// "ui/icons/candle". A ".." part clears valid, which keeps keys inside the content folder, but the
// text is still built ("a/../b" gives "a/b"), so callers must check valid before using the result.
std::string Resources::Normalise(std::string_view path, bool& valid) {
    std::string out;
    std::string part;
    valid = true;
    auto flush = [&] {
        if (part == "..") {
            valid = false;
        } else if (!part.empty() && part != ".") {
            out += out.empty() ? part : "/" + part;
        }
        part.clear();
    };
    for (char c : path) {
        if (c == '/' || c == '\\') {
            flush();
        } else {
            part.push_back(c);
        }
    }
    // The last part has no slash after it to trigger the flush.
    flush();
    return out;
}

// Appends to what is already at the path; Load returns the first entry of the wanted type, so an
// earlier asset of that type wins.
void Resources::Register(std::string path, Ref<Asset> asset) {
    bool valid = true;
    const std::string key = Normalise(path, valid);
    if (!valid || !asset) {
        engine_->log().Error("Resources: cannot register '{}'", path);
        return;
    }
    entries_[key].push_back({std::move(asset), false});
}

// Replacing a loader keeps its place in the order. Paths already in tried_ are not looked up again
// for a new extension, so add loaders before the first request. A loader must not call this while
// it runs, since LoadFile is iterating over loaders_.
void Resources::RegisterLoader(std::string extension, Loader loader) {
    auto it = std::find_if(loaders_.begin(), loaders_.end(),
                           [&](const auto& entry) { return entry.first == extension; });
    if (it != loaders_.end()) {
        it->second = std::move(loader);
        return;
    }
    loaders_.emplace_back(std::move(extension), std::move(loader));
}

const std::vector<Resources::Entry>* Resources::Find(const std::string& path) {
    auto it = entries_.find(path);
    if (it == entries_.end() || std::none_of(it->second.begin(), it->second.end(),
                                             [](const Entry& e) { return e.asset.get() != nullptr; })) {
        LoadFile(path);
        // LoadFile may have added the key, so the earlier iterator cannot be reused.
        it = entries_.find(path);
    }
    return it == entries_.end() ? nullptr : &it->second;
}

void Resources::LoadFile(const std::string& path) {
    if (folder_.empty() || path.empty() || tried_.contains(path)) {
        return;
    }
    // Marked before any loader runs, so a missing or broken file costs one attempt until tried_ is
    // cleared, and a loader asking for its own path does not recurse.
    tried_.insert(path);
    // Every file of that name counts (a model and its notes may share one: room.gltf, room.json).
    for (const auto& [extension, loader] : loaders_) {
        const std::filesystem::path file = folder_ / (path + extension);
        if (!Files::IsFile(file)) {
            continue;
        }
        std::string error;
        Loaded loaded = loader(*engine_, file, path, error);
        // An error discards whatever the loader returned, but the other extensions still get their
        // turn.
        if (!error.empty()) {
            engine_->log().Error("Resources: {}: {}", file.string(), error);
            continue;
        }
        // The key is the loader's, not necessarily the requested path: loading "room" also fills
        // "room/" plus each mesh name.
        for (auto& [at, asset] : loaded) {
            if (asset) {
                entries_[at].push_back({std::move(asset), true});
            }
        }
    }
}

void Resources::LoadFolder(const std::string& folder) {
    if (folder_.empty()) {
        return;
    }
    const std::filesystem::path root = folder.empty() ? folder_ : folder_ / folder;
    std::vector<std::string> names;
    if (!Files::ListFolder(root, names)) {
        return;
    }
    for (const std::string& name : names) {
        const std::string child = folder.empty() ? name : folder + "/" + name;
        const std::filesystem::path full = root / name;
        if (Files::IsFolder(full)) {
            LoadFolder(child);
            continue;
        }
        // The comparison is case-sensitive: "candle.PNG" does not match ".png" and is skipped.
        const std::string extension = std::filesystem::path(name).extension().string();
        const bool known = std::any_of(loaders_.begin(), loaders_.end(),
                                       [&](const auto& e) { return e.first == extension; });
        if (known) {
            // Strips the extension: "ui/icons/candle.png" (19 characters, less 4) becomes
            // "ui/icons/candle". When room.gltf and room.json share a name, the first call loads
            // both and the second returns at once through tried_.
            LoadFile(child.substr(0, child.size() - extension.size()));
        }
    }
}

std::vector<Ref<Asset>> Resources::Collect(const std::string& folder) {
    // The path may name a file as well as (or instead of) a folder: a model's meshes live below its path.
    LoadFile(folder);
    LoadFolder(folder);
    std::vector<Ref<Asset>> out;
    for (const auto& [path, list] : entries_) {
        // The slash test keeps siblings out: "ui" takes "ui/icons" but not "uikit". An empty
        // folder takes every entry.
        const bool inside =
            folder.empty() || path == folder ||
            (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
        if (!inside) {
            continue;
        }
        for (const Entry& entry : list) {
            const bool seen =
                std::any_of(out.begin(), out.end(), [&](const Ref<Asset>& a) { return a == entry.asset; });
            if (entry.asset && !seen) {
                out.push_back(entry.asset);
            }
        }
    }
    return out;
}

// Warns once for each pair of path and kind; the set outlives UnloadAll, so a reload does not
// repeat the warning.
void Resources::Missing(const std::string& path, std::string_view what) {
    if (warned_.insert(path + "|" + std::string(what)).second) {
        engine_->log().Warning("Resources: nothing at '{}': {}", path, what);
    }
}

// Kept outside entries_, so UnloadAll does not touch it. Callers share one material, and a change
// to it shows wherever it stands in.
Ref<Material> Resources::fallbackMaterial() {
    if (!fallback_) {
        fallback_ = engine_->CreateAsset<Material>(*engine_, ShaderKind::Lit);
        fallback_->SetName("Standard (fallback)");
    }
    return fallback_;
}

void Resources::UnloadAll() {
    for (auto& [path, list] : entries_) {
        for (Entry& entry : list) {
            if (entry.fromFile && entry.asset) {
                engine_->Destroy(*entry.asset);
            }
        }
        std::erase_if(list, [](const Entry& e) { return e.fromFile || !e.asset; });
    }
    // Removes paths left without entries, so that Find sees them as absent.
    std::erase_if(entries_, [](const auto& item) { return item.second.empty(); });
    tried_.clear();
}

}  // namespace kiln
