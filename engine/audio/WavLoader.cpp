/*
 * Bridges WAV reading and the resource system: the registered callback reads the file, makes a
 * clip and returns it under the requested path.
 */
#include "engine/audio/WavLoader.h"

#include "engine/audio/WavFile.h"
#include "engine/render/Resources.h"

namespace kiln {

void RegisterWavLoader(Resources& resources) {
    resources.RegisterLoader(".wav", [](Engine& engine, const std::filesystem::path& file,
                                        const std::string& path, std::string& error) {
        Resources::Loaded loaded;
        WavData data;
        if (FileStatus status = WavFile::Read(file, data); !status) {
            // A failed read fills `error` and returns an empty list, so no asset is bound to the
            // path.
            error = status.message;
            return loaded;
        }
        // ToClip logs its own refusal; the path then simply stays missing.
        if (Ref<AudioClip> clip = WavFile::ToClip(engine, file.stem().string(), data)) {
            loaded.emplace_back(path, Ref<Asset>(clip));
        }
        return loaded;
    });
}

}  // namespace kiln
