/*
 * Queues finger events as they arrive and turns them into one fixed touch list per frame. Press,
 * Move, Release and Cancel only append to pending_; BeginFrame replays the queue in order onto
 * fingers_, which lasts across frames, and then rebuilds touches_ from it. An event that comes too
 * late for its finger's phase in this frame stays queued for the next. Lookups read touches_, so
 * they don't see queued events.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kiln {

void TouchInput::Press(int fingerId, glm::vec2 position) {
    pending_.push_back({EventKind::Press, fingerId, position});
}

void TouchInput::Move(int fingerId, glm::vec2 position) {
    pending_.push_back({EventKind::Move, fingerId, position});
}

void TouchInput::Release(int fingerId) {
    pending_.push_back({EventKind::Release, fingerId, {}});
}

void TouchInput::Release(int fingerId, glm::vec2 position) {
    // The release event carries no position, so a move goes ahead of it to bring the finger to
    // where it was lifted.
    Move(fingerId, position);
    Release(fingerId);
}

void TouchInput::Cancel(int fingerId) {
    pending_.push_back({EventKind::Cancel, fingerId, {}});
}

void TouchInput::CancelAll() {
    // Fingers pressed since the last frame are not in fingers_ yet; collect them from the queue too.
    std::vector<int> ids;
    for (const Finger& finger : fingers_) {
        ids.push_back(finger.id);
    }
    for (const Event& event : pending_) {
        if (event.kind == EventKind::Press &&
            std::find(ids.begin(), ids.end(), event.fingerId) == ids.end()) {
            ids.push_back(event.fingerId);
        }
    }
    // The cancels join the end of the queue, so a finger whose press still waits there reads Began
    // in the next frame and Canceled in the one after.
    for (int id : ids) {
        Cancel(id);
    }
}

const Touch& TouchInput::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("TouchInput::GetTouch: index " + std::to_string(index) + " outside the " +
                                std::to_string(touchCount()) + " touches of this frame");
    }
    return touches_[static_cast<std::size_t>(index)];
}

const Touch* TouchInput::FindTouch(int fingerId) const {
    for (const Touch& touch : touches_) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

TouchInput::Finger* TouchInput::FindFinger(int fingerId) {
    for (Finger& finger : fingers_) {
        if (finger.id == fingerId) {
            return &finger;
        }
    }
    return nullptr;
}

// True means the event is used up, even when it had nothing to act on; only false keeps it in the
// queue.
bool TouchInput::Apply(const Event& event, std::vector<int>& decided) {
    if (std::find(decided.begin(), decided.end(), event.fingerId) != decided.end()) {
        return false;
    }
    Finger* finger = FindFinger(event.fingerId);
    switch (event.kind) {
        case EventKind::Press:
            if (finger != nullptr) {
                // Already down: a backend that lost a release; read it as a move.
                finger->position = event.position;
                // The finger is not marked as decided, so a release later in the same queue can
                // still end it in this frame.
                return true;
            }
            fingers_.push_back(Finger{event.fingerId, event.position, event.position, true, false});
            decided.push_back(event.fingerId);
            return true;
        case EventKind::Move:
            if (finger != nullptr) {
                finger->position = event.position;
            }
            // A move of a finger that is not down is dropped.
            return true;
        case EventKind::Release:
        case EventKind::Cancel:
            // An end without a finger is used up as well; kept, it could end a later press of the
            // same id.
            if (finger == nullptr) {
                return true;
            }
            finger->ended = true;
            finger->endPhase = event.kind == EventKind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
            decided.push_back(event.fingerId);
            return true;
    }
    return true;
}

void TouchInput::BeginFrame() {
    // Ended fingers were listed in the previous frame. They must go before the events are
    // replayed, or a new press with the same id would be read as a move of the old finger.
    std::erase_if(fingers_, [](const Finger& finger) { return finger.ended; });
    for (Finger& finger : fingers_) {
        finger.began = false;
    }

    // A finger whose phase this frame is decided (it went down or up) keeps its further events for the
    // next frame, so a press and release between two frames read Began, then Ended.
    std::vector<int> decided;
    std::vector<Event> later;
    // Press, Move, Release in one queue: the press is applied and decides the finger, so the other
    // two wait. In the next frame the move is applied and the release then ends the finger.
    for (const Event& event : pending_) {
        // Once one event of a finger waits, the rest of that finger's events wait behind it.
        const bool blocked = std::any_of(later.begin(), later.end(), [&](const Event& waiting) {
            return waiting.fingerId == event.fingerId;
        });
        if (blocked || !Apply(event, decided)) {
            later.push_back(event);
        }
    }
    pending_.swap(later);

    touches_.clear();
    for (Finger& finger : fingers_) {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        if (finger.began) {
            touch.phase = TouchPhase::Began;
        } else {
            // Several moves in one frame add up to one delta: from x 100 through 110 to 130 gives
            // 30.
            touch.deltaPosition = finger.position - finger.framePosition;
            if (finger.ended) {
                touch.phase = finger.endPhase;
            } else if (touch.deltaPosition != glm::vec2(0, 0)) {
                touch.phase = TouchPhase::Moved;
            } else {
                touch.phase = TouchPhase::Stationary;
            }
        }
        finger.framePosition = finger.position;
        touches_.push_back(touch);
    }
}

}  // namespace kiln
