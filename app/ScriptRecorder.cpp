#include "app/ScriptRecorder.h"

#include <fmt/format.h>

#include "app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/math/FloatText.h"

namespace wispdeck {

using kiln::FormatFloat;

ScriptRecorder::ScriptRecorder(std::unique_ptr<kiln::Clock> wallClock) : wallClock_(std::move(wallClock)) {}

bool ScriptRecorder::Open(const std::filesystem::path& file, const std::string& replayFlags, kiln::Log& log,
                          std::string& why) {
    if (kiln::FileStatus status = writer_.Open(file); !status) {
        why = status.message;
        return false;
    }
    open_ = true;
    failed_ = false;
    log_ = &log;
    path_ = file.string();
    flushedAt_ = wallClock_->Monotonic();
    writer_.WriteLine("# recorded by wispdeck --record; replay with: wispdeck --headless " + replayFlags +
                      " --script FILE");
    return true;
}

ScriptRecorder::~ScriptRecorder() {
    Close();
}

void ScriptRecorder::Line(const std::string& line) {
    if (!open_) {
        return;
    }
    FlushFrames();
    writer_.WriteLine(line);
}

void ScriptRecorder::FlushFrames() {
    if (pendingFrames_ > 0) {
        writer_.WriteLine(fmt::format("frames {}", pendingFrames_));
        pendingFrames_ = 0;
    }
}

void ScriptRecorder::Seed(int seed) {
    Line(fmt::format("seed {}", seed));
}

glm::vec2 ScriptRecorder::Touch(std::string_view kind, glm::vec2 point, int screenHeight) {
    // In double, so the replay's subtraction gives the float back; the shortest text of a double reads
    // back as the same double.
    const double fromTop = static_cast<double>(screenHeight - 1) - static_cast<double>(point.y);
    Line(fmt::format("touch {} {} {}", kind, FormatFloat(point.x), kiln::FormatDouble(fromTop)));
    return ScreenPointFromTop(point.x, fromTop, screenHeight);
}

void ScriptRecorder::Focus(bool focused) {
    Line(focused ? "focus on" : "focus off");
}

void ScriptRecorder::Frame(float frameTime, glm::vec3 position, glm::quat rotation) {
    if (!open_) {
        return;
    }
    if (!hasPose_ || position != position_ || rotation != rotation_) {
        Line(fmt::format("pose {} {} {} {} {} {} {}", FormatFloat(position.x), FormatFloat(position.y),
                         FormatFloat(position.z), FormatFloat(rotation.x), FormatFloat(rotation.y),
                         FormatFloat(rotation.z), FormatFloat(rotation.w)));
        hasPose_ = true;
        position_ = position;
        rotation_ = rotation;
    }
    if (frameTime != frameTime_) {
        Line("frame " + FormatFloat(frameTime));
        frameTime_ = frameTime;
    }
    ++pendingFrames_;
    if (wallClock_->Monotonic() - flushedAt_ >= kFlushEvery) {
        Flush();
    }
}

void ScriptRecorder::Flush() {
    FlushFrames();
    flushedAt_ = wallClock_->Monotonic();
    if (kiln::FileStatus status = writer_.Flush(); !status) {
        Fail(status.message);
    }
}

void ScriptRecorder::Fail(const std::string& why) {
    failed_ = true;
    open_ = false;
    writer_.Close();
    log_->Error("wispdeck: the recording {} stopped, the session is not recorded: {}", path_, why);
}

bool ScriptRecorder::Close() {
    if (!open_) {
        return !failed_;
    }
    FlushFrames();
    open_ = false;
    if (kiln::FileStatus status = writer_.Close(); !status) {
        Fail(status.message);
    }
    return !failed_;
}

}  // namespace wispdeck
