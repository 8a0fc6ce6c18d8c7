/*
 * Writes a run as script lines while it happens. Frames are only counted, and the count goes out
 * as one line just before the next line of another sort, so each change lands between the right
 * frames on replay. Nothing is written before Open succeeds or after Close, and the destructor
 * closes a recording that is still open.
 */
#include "app/ScriptRecorder.h"

#include <fmt/format.h>

#include "engine/math/FloatText.h"

namespace wispdeck {

using kiln::FormatFloat;

bool ScriptRecorder::Open(const std::filesystem::path& file, const std::string& replayFlags,
                          std::string& why) {
    if (kiln::FileStatus status = writer_.Open(file); !status) {
        why = status.message;
        return false;
    }
    open_ = true;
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

// Writes through writer_ and not through Line, which would call back here with the count still set
// and never end.
void ScriptRecorder::FlushFrames() {
    if (pendingFrames_ > 0) {
        writer_.WriteLine(fmt::format("frames {}", pendingFrames_));
        pendingFrames_ = 0;
    }
}

void ScriptRecorder::Seed(int seed) {
    Line(fmt::format("seed {}", seed));
}

void ScriptRecorder::Touch(std::string_view kind, glm::vec2 point, int screenHeight) {
    // Counts from the top row, as ScreenPointFromTop expects: a height of 1000 and a y of 300 give
    // 699.
    const float fromTop = static_cast<float>(screenHeight - 1) - point.y;
    Line(fmt::format("touch {} {} {}", kind, FormatFloat(point.x), FormatFloat(fromTop)));
}

void ScriptRecorder::Focus(bool focused) {
    Line(focused ? "focus on" : "focus off");
}

void ScriptRecorder::Frame(float frameTime, glm::vec3 position, glm::quat rotation) {
    // Without this return, frames before Open would be counted and their pose remembered as
    // already written.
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
    // frameTime_ starts at -1, so the first frame writes its time.
    if (frameTime != frameTime_) {
        Line("frame " + FormatFloat(frameTime));
        frameTime_ = frameTime;
    }
    // Counted last, because the pose and time lines above first flush the frames that ran under
    // the old values.
    ++pendingFrames_;
}

void ScriptRecorder::Close() {
    if (!open_) {
        return;
    }
    FlushFrames();
    writer_.Close();
    open_ = false;
}

}  // namespace wispdeck
