#include "engine/device/Gallery.h"

#include <algorithm>

#include <fmt/format.h>
#include <stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileNames.h"
#include "engine/io/Files.h"
#include "engine/io/PosixFileLayer.h"

namespace kiln {
namespace {

enum class ImageFormat { None, Png, Jpeg };

// Looks at the last extension only and ignores its case, so "a.b.PNG" is a PNG. SaveImage refuses
// None, which lets Encode treat whatever is not PNG as JPEG.
ImageFormat FormatOf(std::string_view fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") {
        return ImageFormat::Png;
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return ImageFormat::Jpeg;
    }
    return ImageFormat::None;
}

std::string Fill(std::string_view nameTemplate, std::string_view stamp) {
    std::string name(nameTemplate);
    // The search goes on behind the inserted stamp, so inserted text is never scanned again. Every
    // "{0}" is replaced, and a template without one is used as it is.
    for (auto at = name.find("{0}"); at != std::string::npos; at = name.find("{0}", at + stamp.size())) {
        name.replace(at, 3, stamp);
    }
    return name;
}

// Write callback for stb_image_write, which may deliver one picture in several pieces; context is
// the vector that gathers them.
void Append(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Needs rgba to hold exactly width * height * 4 bytes, which SaveImage has checked. An empty
// result means that encoding failed.
std::vector<std::uint8_t> Encode(const GalleryImage& image, ImageFormat format) {
    // Files store the top row first.
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    // The source has its bottom row first, so the rows are mirrored: with a height of 3, row 0
    // goes to row 2 and row 1 stays.
    std::vector<std::uint8_t> topFirst(image.rgba.size());
    for (int row = 0; row < image.height; ++row) {
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    topFirst.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - row) * rowBytes));
    }
    std::vector<std::uint8_t> encoded;
    // Only the PNG writer takes a row stride; the JPEG writer expects packed rows and ignores the
    // alpha channel.
    const int ok = format == ImageFormat::Png
                       ? stbi_write_png_to_func(Append, &encoded, image.width, image.height, 4,
                                                topFirst.data(), static_cast<int>(rowBytes))
                       : stbi_write_jpg_to_func(Append, &encoded, image.width, image.height, 4,
                                                topFirst.data(), Gallery::kJpegQuality);
    // Drops whatever was written before the failure, so the caller cannot take a partial picture
    // for a whole one.
    if (ok == 0) {
        encoded.clear();
    }
    return encoded;
}

// `name` with "_n" before its extension.
std::string Numbered(const std::string& name, int n) {
    // The first try keeps the plain name; after that "a.png" with 2 becomes "a_2.png".
    if (n == 0) {
        return name;
    }
    const std::filesystem::path path(name);
    return path.stem().string() + "_" + std::to_string(n) + path.extension().string();
}

// Numbered names are tried in turn, so an existing picture is never replaced and no half-written
// picture ever carries a real name.
constexpr int kNumberedNames = 1000;

}  // namespace

// These texts are also what ParseGalleryPermission accepts. A value outside the enum reads as
// denied.
std::string_view GalleryPermissionName(GalleryPermission permission) {
    switch (permission) {
        case GalleryPermission::Granted:
            return "granted";
        case GalleryPermission::Denied:
            return "denied";
        case GalleryPermission::ShouldAsk:
            return "should-ask";
    }
    return "denied";
}

// Compares with the names above, so both directions stay in step. The match is exact, including
// case.
std::optional<GalleryPermission> ParseGalleryPermission(std::string_view text) {
    for (GalleryPermission permission :
         {GalleryPermission::Granted, GalleryPermission::Denied, GalleryPermission::ShouldAsk}) {
        if (text == GalleryPermissionName(permission)) {
            return permission;
        }
    }
    return std::nullopt;
}

Gallery::Gallery(Engine& engine, std::filesystem::path galleryFolder)
    : engine_(engine), folder_(std::move(galleryFolder)), layer_(std::make_shared<PosixFileLayer>()) {}

// The threads use this object, and destroying a std::thread that is still joinable ends the
// process, so they are joined first.
Gallery::~Gallery() {
    JoinAll();
}

// Returns the reason for a refusal, or an empty string when the name may be used. The ".." test
// covers any position, so "a..b.png" is refused too.
std::string Gallery::CheckName(std::string_view name) {
    if (name.empty()) {
        return "the name is empty";
    }
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return "the name holds a path separator";
    }
    if (name.find("..") != std::string_view::npos) {
        return "the name holds \"..\"";
    }
    if (!FileNames::IsValid(name)) {
        return "the name holds a character no file name may hold";
    }
    return "";
}

// An answer set by script wins over the setting. A setting that cannot be parsed is logged and
// counts as should-ask.
GalleryPermission Gallery::Answer() const {
    if (scriptAnswer_) {
        return *scriptAnswer_;
    }
    const std::string& setting = engine_.settings().galleryPermission;
    if (std::optional<GalleryPermission> answer = ParseGalleryPermission(setting)) {
        return *answer;
    }
    engine_.log().Warning(
        "Gallery: the permission setting \"{}\" is not granted, denied or should-ask; asking again", setting);
    return GalleryPermission::ShouldAsk;
}

void Gallery::SetFileLayer(std::shared_ptr<FileLayer> layer) {
    layer_ = layer ? std::move(layer) : std::make_shared<PosixFileLayer>();
}

// Only queues the request; BeginFrame gives the answer.
void Gallery::RequestPermission(PermissionAnswer answer) {
    pendingAnswers_.push_back(std::move(answer));
}

void Gallery::Report(SaveDone done, bool success, std::string path, std::string problem) {
    // The posted task captures the engine and not this object, so it may still run once the
    // gallery is gone.
    Engine& engine = engine_;
    engine_.mainThread().Post(
        [&engine, done = std::move(done), success, path = std::move(path), problem = std::move(problem)] {
            // The problem is logged even when the caller passed no callback.
            if (!problem.empty()) {
                engine.log().Warning("Gallery: {}", problem);
            }
            if (!done) {
                return;
            }
            // An exception from the callback is reported here, so it does not escape into the main
            // thread's queue.
            try {
                done(success, path);
            } catch (...) {
                engine.ReportException("Gallery", std::current_exception());
            }
        });
}

void Gallery::SaveImage(GalleryImage image, std::string_view album, std::string_view nameTemplate,
                        SaveDone done) {
    const std::string name =
        Fill(nameTemplate, FileNames::Stamp(engine_.clock().LocalNow().time_since_epoch(), '_'));
    std::string problem;
    if (std::string why = CheckName(album); !why.empty()) {
        problem = fmt::format("refused the album \"{}\": {}", album, why);
    } else if (std::string whyNot = CheckName(name); !whyNot.empty()) {
        problem = fmt::format("refused the file name \"{}\": {}", name, whyNot);
    } else if (FormatOf(name) == ImageFormat::None) {
        problem =
            fmt::format("refused the file name \"{}\": only .png, .jpg and .jpeg pictures are stored", name);
    } else if (image.width < 1 || image.height < 1 || image.width > kMaxSide || image.height > kMaxSide ||
               image.rgba.size() !=
                   static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        problem = fmt::format("refused an image of {} x {} with {} bytes", image.width, image.height,
                              image.rgba.size());
    }
    if (!problem.empty()) {
        Report(std::move(done), false, "", std::move(problem));
        return;
    }

    const std::filesystem::path albumFolder = folder_ / std::string(album);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, albumFolder, name, layer = layer_, image = std::move(image),
                        done = std::move(done), finished]() mutable {
        std::filesystem::path saved;
        FileStatus status = Files::CreateFolder(albumFolder);
        if (status) {
            const std::vector<std::uint8_t> bytes = Encode(image, FormatOf(name));
            const auto numbered = [&](int n) { return albumFolder / Numbered(name, n); };
            status = bytes.empty() ? FileStatus::Failure("could not encode " + name)
                                   : AtomicFile::WriteNew(numbered, kNumberedNames, bytes, *layer,
                                                          AtomicFile::Temporary::Hidden, saved);
        }
        const bool ok = status.ok();
        Report(std::move(done), ok, ok ? saved.string() : "", std::move(status.message));
        finished->store(true);
    });
    workers_.push_back(Worker{std::move(thread), std::move(finished)});
}

void Gallery::BeginFrame() {
    std::erase_if(workers_, [](Worker& worker) {
        // An unfinished thread is left for a later frame, as joining it would stall this one until
        // its write is done.
        if (!worker.finished->load()) {
            return false;
        }
        worker.thread.join();
        return true;
    });
    std::vector<PermissionAnswer> ready;
    // The queue is emptied before any callback runs. A callback that calls RequestPermission
    // therefore adds to the fresh list, to be answered next frame, and does not disturb this loop.
    ready.swap(pendingAnswers_);
    for (PermissionAnswer& answer : ready) {
        const GalleryPermission permission = Answer();
        if (!answer) {
            continue;
        }
        try {
            answer(permission);
        } catch (...) {
            engine_.ReportException("Gallery", std::current_exception());
        }
    }
}

void Gallery::Shutdown() {
    JoinAll();
}

// Waits for the writes, not for the callbacks, which are posted separately. Clearing the list
// makes a second call, from the destructor after Shutdown, do nothing.
void Gallery::JoinAll() {
    for (Worker& worker : workers_) {
        if (worker.thread.joinable()) {
            worker.thread.join();
        }
    }
    workers_.clear();
}

}  // namespace kiln
