/*
 * Reads a model's own file and answers tinygltf's file callbacks for the files it refers to.
 * ReadModel checks the main file before any parsing, and Install then routes the reader's lookups
 * through the static callbacks, which get this object back as their user pointer. Exists and
 * ReadWhole both turn the joined path back into a URI and apply the same checks.
 */
#include "engine/render/GltfFiles.h"

#include <tiny_gltf.h>

#include <optional>
#include <string_view>

#include "engine/io/Files.h"
#include "engine/io/JsonDocument.h"

namespace kiln {
namespace {

// A .glb starts with a 12-byte header, then the JSON chunk's length and type, then the JSON itself.
std::string_view JsonPart(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    constexpr std::size_t kChunkStart = 20;
    // The size test also keeps the substr below from throwing, as its start may not lie past the
    // end.
    if (file.extension() != ".glb" || bytes.size() < kChunkStart || !all.starts_with("glTF")) {
        return all;
    }
    // The length is little-endian: bytes 10 02 00 00 in hex give 0x210, or 528. A length running
    // past the file is cut at its end by substr.
    const std::uint32_t length =
        static_cast<std::uint32_t>(bytes[12]) | static_cast<std::uint32_t>(bytes[13]) << 8 |
        static_cast<std::uint32_t>(bytes[14]) << 16 | static_cast<std::uint32_t>(bytes[15]) << 24;
    return all.substr(kChunkStart, length);
}

bool Climbs(std::string_view uri) {
    // Compares whole path components, so "..wood.png" passes, while "tex/../wood.png" is refused
    // even though it ends up inside the folder.
    for (const auto& part : std::filesystem::path(uri)) {
        if (part == "..") {
            return true;
        }
    }
    return false;
}

}  // namespace

GltfFiles::GltfFiles(std::filesystem::path modelFile)
    : file_(std::move(modelFile)), folder_(file_.parent_path().string()) {
    // A bare file name has no parent path; "." gives the reader a folder to join and UriOf a
    // prefix to match.
    if (folder_.empty()) {
        folder_ = ".";
    }
}

FileStatus GltfFiles::ReadModel(std::vector<std::uint8_t>& bytes) const {
    std::vector<std::uint8_t> read;
    if (FileStatus status = Files::ReadBytes(file_, read, kMaxFileBytes); !status) {
        return status;
    }
    if (!JsonDepthWithin(JsonPart(file_, read))) {
        return FileStatus::Failure(file_.string() + " is nested deeper than " +
                                   std::to_string(kMaxJsonDepth) + " levels");
    }
    // The caller's buffer changes only once both checks have passed.
    bytes = std::move(read);
    return FileStatus::Ok();
}

void GltfFiles::Install(tinygltf::TinyGLTF& reader) {
    reader.SetFsCallbacks(tinygltf::FsCallbacks{&Exists, &Expand, &ReadWhole, &WriteWhole, this});
}

std::optional<std::string> GltfFiles::UriOf(const std::string& path) const {
    // With the folder "models/chair", "models/chair/tex/wood.png" gives "tex/wood.png", and a bare
    // "tex/wood.png" gives nothing.
    const std::string prefix = folder_.ends_with('/') ? folder_ : folder_ + '/';
    if (!path.starts_with(prefix)) {
        return std::nullopt;
    }
    return path.substr(prefix.size());
}

std::string GltfFiles::Problem(const std::string& uri, const std::string& path) const {
    if (uri.empty() || uri.front() == '/') {
        return "the URI \"" + uri + "\" of " + file_.string() + " is not a path inside the model's folder";
    }
    if (Climbs(uri)) {
        return "the URI \"" + uri + "\" of " + file_.string() + " climbs out of the model's folder";
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing file is no refusal; the caller's own lookup or read reports it.
    if (!std::filesystem::exists(status)) {
        return "";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "the URI \"" + uri + "\" of " + file_.string() + " names no regular file";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxFileBytes) {
        return path + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    }
    return "";
}

bool GltfFiles::Exists(const std::string& path, void* self) {
    auto& files = *static_cast<GltfFiles*>(self);
    const std::optional<std::string> uri = files.UriOf(path);
    if (!uri) {
        // No reason is recorded here, since the reader's try in the working folder is expected to
        // miss.
        return false;
    }
    if (std::string problem = files.Problem(*uri, path); !problem.empty()) {
        // The callback can only return a bool, so the first reason is kept for the loader to
        // report if the read fails.
        if (files.refusal_.empty()) {
            files.refusal_ = std::move(problem);
        }
        return false;
    }
    return Files::IsFile(path);
}

std::string GltfFiles::Expand(const std::string& path, void*) {
    // Taken as written: no home folder or variable is expanded in a model's URIs.
    return path;
}

bool GltfFiles::ReadWhole(std::vector<unsigned char>* out, std::string* error, const std::string& path,
                          void* self) {
    auto& files = *static_cast<GltfFiles*>(self);
    const std::optional<std::string> uri = files.UriOf(path);
    std::string problem =
        uri ? files.Problem(*uri, path) : path + " is not in the folder of " + files.file_.string();
    if (!problem.empty()) {
        *error = std::move(problem);
        return false;
    }
    if (FileStatus status = Files::ReadBytes(path, *out, kMaxFileBytes); !status) {
        *error = status.message;
        return false;
    }
    return true;
}

bool GltfFiles::WriteWhole(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    *error = "models are only read";
    return false;
}

}  // namespace kiln
