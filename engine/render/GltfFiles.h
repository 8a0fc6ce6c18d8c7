#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/FileStatus.h"

namespace tinygltf {
class TinyGLTF;
}

namespace kiln {

// The files of one glTF model. The model's own file is read here, within a size limit and checked for
// nesting depth, so tinygltf parses only text that cannot exhaust the stack. The side files its URIs
// name (buffers, images) must be regular files of bounded size inside the model's folder: an absolute
// URI, one that climbs out with "..", a folder or an oversized file is refused, and the reason kept.
class GltfFiles {
public:
    static constexpr std::uint64_t kMaxFileBytes = 64u << 20;

    explicit GltfFiles(std::filesystem::path modelFile);

    // The model's own file: JSON text for .gltf, the binary container for .glb.
    FileStatus ReadModel(std::vector<std::uint8_t>& bytes) const;
    // Has the reader find and read side files through this object, which must outlive the reads.
    void Install(tinygltf::TinyGLTF& reader);
    // The folder side files are looked up in.
    const std::string& folder() const { return folder_; }
    // Why the first refused side file was refused; empty when none was.
    const std::string& refusal() const { return refusal_; }

private:
    static bool Exists(const std::string& path, void* self);
    static std::string Expand(const std::string& path, void* self);
    static bool ReadWhole(std::vector<unsigned char>* out, std::string* error, const std::string& path,
                          void* self);
    static bool WriteWhole(std::string* error, const std::string& path,
                           const std::vector<unsigned char>& bytes, void* self);
    // The URI of a path tinygltf joined to the model's folder. It also tries the working folder, which is
    // never wanted here: those paths have none.
    std::optional<std::string> UriOf(const std::string& path) const;
    // Why the side file `uri` at `path` may not be read; empty when it may (or simply is not there).
    std::string Problem(const std::string& uri, const std::string& path) const;

    std::filesystem::path file_;
    std::string folder_;
    std::string refusal_;
};

}  // namespace kiln
