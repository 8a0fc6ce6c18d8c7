/*
 * Keeps evidence media as files in one folder under the data folder, named by evidence id plus an
 * extension for the kind. PathFor is the gate for access by id: it yields no path for an id that
 * isn't a GUID or when no engine is bound, and reads, writes and deletes take that missing path as
 * "nothing to do". Loads prefer bytes held in the record itself and turn to the file only when
 * there are none. Bind must come before file access, since the folder is derived from the engine's
 * settings; the binding is one state shared by the whole process.
 */
#include "evidence/MediaStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/PosixFileLayer.h"
#include "engine/io/ReadStream.h"
#include "evidence/Evidence.h"
#include "evidence/MediaFile.h"
#include "evidence/MediaStoreBinding.h"

namespace wispdeck {

namespace media_store {

Binding& Bound() {
    // A function-local static is created on first use, so the binding works even when called
    // during the start-up of other static objects.
    static Binding binding;
    return binding;
}

void Warn(const std::string& text) {
    // Without a bound engine there is no log to write to, so the text goes to stderr.
    if (kiln::Engine* engine = Bound().engine) {
        engine->log().Warning(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}

// Writes and removals go through this layer, so a layer given to SetFileLayer can stand in for the
// system there. Reads and existence checks use Files and ReadStream directly and don't pass
// through it.
kiln::FileLayer& Layer() {
    static kiln::PosixFileLayer system;
    Binding& binding = Bound();
    return binding.layer ? *binding.layer : system;
}

std::optional<std::vector<std::uint8_t>> ReadLimited(const std::string& path, std::uint64_t limit) {
    // An absent file is an ordinary answer and stays quiet; only a file that exists but can't be
    // read, or exceeds the limit, is logged.
    if (!kiln::Files::Exists(path)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (kiln::FileStatus status = MediaFile::Read(path, limit, bytes); !status) {
        Warn("MediaStore: failed to read " + path + " : " + status.message);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace media_store

using media_store::Bound;
using media_store::Warn;

namespace {

// An id from a save may hold anything; the log shows it without control bytes and at a bounded length.
std::string Printable(std::string_view text) {
    constexpr std::size_t kShown = 64;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        // The unsigned cast keeps bytes from 0x80 up from comparing as negative where char is
        // signed, so they pass through unchanged. A line feed between a and b comes out as a\x0ab,
        // and a quote is escaped so that it can't seem to end the quoted id in the log. The limit
        // counts input bytes, so 64 escaped ones give 256 characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kShown) {
        out += "...";
    }
    return out;
}

// Callers pass the extension with its leading dot, and the comparison is case-sensitive.
bool IsMediaExt(std::string_view ext) {
    return ext == MediaStore::PhotoExt || ext == MediaStore::VideoExt || ext == MediaStore::SoundExt;
}

}  // namespace

// --- binding ---------------------------------------------------------------------------------------------

void MediaStore::Bind(kiln::Engine& engine) {
    media_store::Binding& binding = Bound();
    if (binding.engine != &engine) {
        // Assets of another engine are no placeholder here.
        binding.placeholderTexture = nullptr;
        binding.placeholderSprite = nullptr;
    }
    binding.engine = &engine;
    // The folder is dropped even when the same engine is bound again, so Folder() works it out
    // afresh from the settings; the placeholders survive such a rebinding.
    binding.folder.clear();
    binding.unboundNoted = false;
}

// A custom file layer outlives this call; only ResetForTests drops it as well.
void MediaStore::Unbind() {
    media_store::Binding& binding = Bound();
    binding.engine = nullptr;
    binding.folder.clear();
    binding.placeholderTexture = nullptr;
    binding.placeholderSprite = nullptr;
    binding.unboundNoted = false;
}

bool MediaStore::boundTo(const kiln::Engine& engine) {
    return Bound().engine == &engine;
}

void MediaStore::SetFileLayer(std::shared_ptr<kiln::FileLayer> layer) {
    Bound().layer = std::move(layer);
}

void MediaStore::ResetForTests() {
    Unbind();
    Bound().layer.reset();
}

// --- paths -----------------------------------------------------------------------------------------------

const std::string& MediaStore::Folder() {
    media_store::Binding& binding = Bound();
    // Worked out once and kept for the run, as the data folder never moves while the game runs.
    if (binding.folder.empty() && binding.engine != nullptr) {
        kiln::DataFolder data(binding.engine->settings());
        binding.folder = (std::filesystem::path(data.root()) / FolderName).string();
    }
    // The result is empty while no engine is bound, and callers must check for that. It refers to
    // the shared binding, so a later Bind or Unbind empties the string a caller still holds.
    return binding.folder;
}

std::optional<std::string> MediaStore::PathFor(std::string_view id, std::string_view ext) {
    // A GUID's text has no path separators, so an accepted id can't lead out of the media folder.
    // The check comes before the folder lookup, so a bad id is reported even when nothing is
    // bound.
    if (!kiln::IsGuidText(id)) {
        Warn(fmt::format("MediaStore: refused the id \"{}\": media files are named only by GUIDs",
                         Printable(id)));
        return std::nullopt;
    }
    const std::string& folder = Folder();
    if (folder.empty()) {
        media_store::Binding& binding = Bound();
        // Saves and loads may come here again and again without a folder, so this warning is given
        // once per binding, while a refused id is logged each time.
        if (!binding.unboundNoted) {
            binding.unboundNoted = true;
            Warn("MediaStore: no data folder is bound, so media stay in their records");
        }
        return std::nullopt;
    }
    std::string name(id);
    name += ext;
    return (std::filesystem::path(folder) / name).string();
}

bool MediaStore::FileExists(const std::optional<std::string>& path) {
    return path && kiln::Files::Exists(*path);
}

bool MediaStore::HoldsMedia() {
    const std::string& folder = Folder();
    std::vector<std::string> names;
    // A folder that is missing or can't be listed counts as holding no media, with nothing logged.
    if (folder.empty() || !kiln::Files::IsFolder(folder) ||
        !kiln::Files::ListFolder(folder, names, kiln::FolderListing::Files)) {
        return false;
    }
    return std::any_of(names.begin(), names.end(), [](const std::string& name) {
        const std::size_t dot = name.rfind('.');
        return dot != std::string::npos && IsMediaExt(std::string_view(name).substr(dot));
    });
}

// --- writing ---------------------------------------------------------------------------------------------

bool MediaStore::SavePhoto(std::string_view id, std::span<const std::uint8_t> data) {
    return WriteBytes(PathFor(id, PhotoExt), data);
}

bool MediaStore::SaveVideo(std::string_view id, std::span<const std::uint8_t> data) {
    return WriteBytes(PathFor(id, VideoExt), data);
}

bool MediaStore::SaveSound(std::string_view id, std::span<const float> samples) {
    if (samples.empty()) {
        return false;
    }
    std::optional<std::string> path = PathFor(id, SoundExt);
    if (!path) {
        return false;
    }
    // The file holds bare 32-bit floats, low byte first, with no header. On a little-endian
    // machine memory already has that layout and is copied whole; otherwise the bytes are picked
    // out by shifting. For example, 1.0f has the bits 0x3F800000 and is stored as 00 00 80 3F.
    std::vector<std::uint8_t> bytes(samples.size() * 4);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes.data(), samples.data(), bytes.size());
    } else {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto bits = std::bit_cast<std::uint32_t>(samples[i]);
            for (std::size_t b = 0; b < 4; ++b) {
                bytes[i * 4 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
            }
        }
    }
    return WriteBytes(path, bytes);
}

bool MediaStore::WriteBytes(const std::optional<std::string>& path, std::span<const std::uint8_t> data) {
    // Empty data is refused before the disk is touched, so it can't replace an existing file with
    // an empty one.
    if (!path || data.empty()) {
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(*path).parent_path();
    // The folder is created on demand by each write, so nothing has to prepare it beforehand; the
    // file is written only if that step succeeded.
    kiln::FileStatus status = folder.empty() ? kiln::FileStatus::Ok() : kiln::Files::CreateFolder(folder);
    if (status) {
        status = kiln::AtomicFile::Write(*path, data, media_store::Layer(), MediaFile::kTemporary);
    }
    if (!status) {
        Warn("MediaStore: failed to write " + *path + " : " + status.message);
        return false;
    }
    return true;
}

// --- reading ---------------------------------------------------------------------------------------------

std::optional<std::vector<std::uint8_t>> MediaStore::ReadBytes(const std::optional<std::string>& path) {
    if (!path) {
        return std::nullopt;
    }
    return media_store::ReadLimited(*path, kMaxWholeRead);
}

bool MediaStore::HasMedia(const Evidence* evidence) {
    if (evidence == nullptr) {
        return false;
    }
    // Only the field and extension belonging to the record's type are looked at, and an unknown
    // type has no media. A file counts by its existence alone, so a later load can still fail.
    if (evidence->type == "photo") {
        return !evidence->photo.empty() || FileExists(PathFor(evidence->id, PhotoExt));
    }
    if (evidence->type == "video") {
        return !evidence->video.empty() || FileExists(PathFor(evidence->id, VideoExt));
    }
    if (evidence->type == "sound") {
        return !evidence->sound.empty() || FileExists(PathFor(evidence->id, SoundExt));
    }
    return false;
}

std::optional<std::vector<std::uint8_t>> MediaStore::LoadPhotoBytes(const Evidence* evidence) {
    if (evidence == nullptr) {
        return std::nullopt;
    }
    if (!evidence->photo.empty()) {
        return evidence->photo;
    }
    return ReadBytes(PathFor(evidence->id, PhotoExt));
}

std::optional<std::size_t> MediaStore::FrameBytes(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide) {
        return std::nullopt;
    }
    // Both sides are widened to 64 bits before multiplying, so the product isn't computed in int,
    // where it could overflow.
    return static_cast<std::size_t>(std::uint64_t{static_cast<std::uint32_t>(width)} *
                                    std::uint64_t{static_cast<std::uint32_t>(height)} * BytesPerPixel);
}

bool MediaStore::TryLoadVideoFrame(const Evidence* evidence, int frame, std::vector<std::uint8_t>& buffer) {
    if (evidence == nullptr || frame < 0 || evidence->frameWidth < 1 || evidence->frameHeight < 1) {
        return false;
    }
    const std::optional<std::size_t> size = FrameBytes(evidence->frameWidth, evidence->frameHeight);
    if (!size) {
        Warn(fmt::format("MediaStore: the frame size {} x {} of {} is out of range", evidence->frameWidth,
                         evidence->frameHeight, Printable(evidence->id)));
        return false;
    }
    // Frames lie back to back with no header, so frame n starts at n times the frame size. With
    // frames of 1000 bytes, frame 3 starts at 3000 and needs at least 4000 bytes of video.
    const std::uint64_t offset = static_cast<std::uint64_t>(frame) * *size;
    // A buffer that already has the right size is reused, which spares an allocation per frame
    // during playback. It may be resized or partly filled before a failure, so its contents count
    // only when the result is true.
    if (buffer.size() != *size) {
        buffer = std::vector<std::uint8_t>(*size);
    }
    if (!evidence->video.empty()) {
        // The test is on the end of the frame, so a cut-off last frame is refused as well. Running
        // past the last frame returns false without a warning.
        if (offset + *size > evidence->video.size()) {
            return false;
        }
        std::memcpy(buffer.data(), evidence->video.data() + offset, *size);
        return true;
    }
    const std::optional<std::string> path = PathFor(evidence->id, VideoExt);
    if (!FileExists(path)) {
        return false;
    }
    kiln::ReadStream stream;
    kiln::FileStatus status = stream.Open(*path);
    // The size is compared only after a successful open. A file too short for the frame is a quiet
    // false, like the in-memory case, while a failed open, seek or read falls through to the
    // warning below.
    if (status && stream.size() < offset + *size) {
        return false;
    }
    if (status) {
        status = stream.Seek(offset);
    }
    if (status) {
        status = stream.Read(buffer);
    }
    if (!status) {
        Warn("MediaStore: failed to read video frame : " + status.message);
        return false;
    }
    return true;
}

std::optional<std::vector<float>> MediaStore::LoadSound(const Evidence* evidence) {
    if (evidence == nullptr) {
        return std::nullopt;
    }
    if (!evidence->sound.empty()) {
        return evidence->sound;
    }
    std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(PathFor(evidence->id, SoundExt));
    // Less than one whole sample counts as no sound. Beyond that, spare bytes at the end are
    // ignored: 10 bytes give 2 samples.
    if (!bytes || bytes->size() < 4) {
        return std::nullopt;
    }
    std::vector<float> samples(bytes->size() / 4);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4; ++b) {
            // Rebuilds the value from its low byte up, the reverse of SaveSound, so it gives the
            // same samples on any byte order.
            bits |= std::uint32_t{(*bytes)[i * 4 + b]} << (8 * b);
        }
        samples[i] = std::bit_cast<float>(bits);
    }
    return samples;
}

glm::vec2 MediaStore::FitScale(const Evidence* evidence, bool isPlaceholder) {
    if (evidence == nullptr || isPlaceholder || evidence->frameWidth < 1 || evidence->frameHeight < 1) {
        return {1, 1};
    }
    const auto width = static_cast<float>(evidence->frameWidth);
    const auto height = static_cast<float>(evidence->frameHeight);
    // The longer side keeps scale 1 and the shorter one shrinks in proportion: 640 x 480 gives {1,
    // 0.75} and 480 x 640 gives {0.75, 1}. A square takes the last return, which gives {1, 1}.
    if (evidence->frameWidth < evidence->frameHeight) {
        return {width / height, 1};
    }
    return {1, height / width};
}

// --- deleting --------------------------------------------------------------------------------------------

void MediaStore::Delete(std::string_view id) {
    // The first path also tests the id and the folder, so a refused id gives one warning instead
    // of three. The type isn't known here, so all three kinds are tried.
    const std::optional<std::string> photo = PathFor(id, PhotoExt);
    if (!photo) {
        return;
    }
    DeleteFile(photo);
    DeleteFile(PathFor(id, VideoExt));
    DeleteFile(PathFor(id, SoundExt));
}

void MediaStore::DeleteFile(const std::optional<std::string>& path) {
    if (!path || !kiln::Files::Exists(*path)) {
        return;
    }
    if (kiln::FileStatus status = media_store::Layer().Remove(*path); !status) {
        Warn("MediaStore: failed to delete " + *path + " : " + status.message);
    }
}

// keepIds must hold the id of every record whose media should survive, because a media file not
// named there is deleted. Ids are matched as exact text, so a difference in letter case counts as
// a different id.
int MediaStore::DeleteOrphans(const std::set<std::string>& keepIds) {
    const std::string& folder = Folder();
    if (folder.empty() || !kiln::Files::IsFolder(folder)) {
        return 0;
    }
    std::vector<std::string> names;
    if (kiln::FileStatus status = kiln::Files::ListFolder(folder, names, kiln::FolderListing::Files);
        !status) {
        Warn("MediaStore: orphan sweep failed : " + status.message);
        return 0;
    }
    int deleted = 0;
    for (const std::string& name : names) {
        // The last dot decides, so a temporary name made of a media path plus the temporary suffix
        // is seen as a temporary and not as media. Names without a dot or with other extensions
        // are left alone.
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos) {
            continue;
        }
        const std::string_view ext = std::string_view(name).substr(dot);
        // Whatever its id, a temporary is a write that never finished.
        const bool orphan = ext == TempExt || (IsMediaExt(ext) && !keepIds.contains(name.substr(0, dot)));
        if (!orphan) {
            continue;
        }
        kiln::FileStatus status =
            media_store::Layer().Remove((std::filesystem::path(folder) / name).string());
        // A file that vanished since the listing (ENOENT) is already gone, so it is neither
        // counted nor logged. Other failures are logged and the sweep goes on with the next name.
        if (status) {
            ++deleted;
        } else if (status.code != ENOENT) {
            Warn("MediaStore: orphan delete failed : " + status.message);
        }
    }
    return deleted;
}

}  // namespace wispdeck
