#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/render/Material.h"

namespace kiln {

class Engine;

// Assets by resource path ("models/ghost", "ui/icons/candle"): registered in code, or loaded on first
// request from the content folder, where the path names a file without its extension. Files become
// assets through loaders by extension: .png (a Texture2D and a Sprite of all of it), .txt .json .csv
// .bytes (a TextAsset), .gltf .glb (a Model, with each mesh also at "<path>/<mesh name>" and the first at
// "<path>", each material at "<path>/<material name>"); modules add their own (audio adds .wav).
// A missing path gives null with a warning; a missing material gives the shared fallback material.
class Resources : public Service {
public:
    using Loaded = std::vector<std::pair<std::string, Ref<Asset>>>;
    // Makes the assets of one file; `path` is its resource path. Sets `error` on failure.
    using Loader = std::function<Loaded(Engine& engine, const std::filesystem::path& file,
                                        const std::string& path, std::string& error)>;

    explicit Resources(Engine& engine, std::filesystem::path contentFolder = {});
    ServiceOrder order() const override { return ServiceOrder::Render; }

    const std::filesystem::path& contentFolder() const { return folder_; }
    void SetContentFolder(std::filesystem::path folder);
    void Register(std::string path, Ref<Asset> asset);
    void RegisterLoader(std::string extension, Loader loader);

    template <class T>
    Ref<T> Load(std::string_view path);
    // Everything of type T at or below the path, in path order. The path may name a folder or a file (a
    // model's path gives the model and its meshes and materials), loading it if need be.
    template <class T>
    std::vector<Ref<T>> LoadAll(std::string_view path);

    // The lit white material that stands in for a missing one; made once, never destroyed.
    Ref<Material> fallbackMaterial();
    // Destroys every asset that came from a file; registered ones stay.
    void UnloadAll();

private:
    struct Entry {
        Ref<Asset> asset;
        bool fromFile;
    };

    static std::string Normalise(std::string_view path, bool& valid);
    const std::vector<Entry>* Find(const std::string& path);
    void LoadFile(const std::string& path);
    void LoadFolder(const std::string& folder);
    std::vector<Ref<Asset>> Collect(const std::string& folder);
    void Missing(const std::string& path, std::string_view what);

    Engine* engine_;
    std::filesystem::path folder_;
    std::map<std::string, std::vector<Entry>, std::less<>> entries_;
    std::vector<std::pair<std::string, Loader>> loaders_;
    std::set<std::string, std::less<>> tried_;
    std::set<std::string, std::less<>> warned_;
    Ref<Material> fallback_;
};

template <class T>
Ref<T> Resources::Load(std::string_view path) {
    bool valid = true;
    std::string key = Normalise(path, valid);
    if (!valid) {
        key = path;
    } else {
        if (const std::vector<Entry>* found = Find(key)) {
            for (const Entry& entry : *found) {
                if (Ref<T> match = RefCast<T>(entry.asset)) {
                    return match;
                }
            }
        }
    }
    if constexpr (std::is_same_v<T, Material>) {
        Missing(key, "material (the fallback material stands in)");
        return fallbackMaterial();
    } else {
        Missing(key, "resource");
        return {};
    }
}

template <class T>
std::vector<Ref<T>> Resources::LoadAll(std::string_view path) {
    bool valid = true;
    const std::string key = Normalise(path, valid);
    std::vector<Ref<T>> out;
    if (!valid) {
        return out;
    }
    for (const Ref<Asset>& asset : Collect(key)) {
        if (Ref<T> match = RefCast<T>(asset)) {
            out.push_back(match);
        }
    }
    return out;
}

}  // namespace kiln
