/*
 * Keeps started coroutines in entries_ and resumes those whose wait is over on each Tick().
 * Start() runs a routine's first step itself, and both go through Resume(), which tells the caller
 * whether to Release() the entry. Code run by a routine may start or stop routines, so stack_ and
 * ticking_ put off destroying running frames and erasing entries. Sweep() does that erasing once
 * no tick and no routine step is in progress.
 */
#include "engine/core/RoutineScheduler.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"

namespace kiln {

namespace {

// Follows the child links to the innermost awaited routine: its wait decides when the entry goes
// on, and its frame is the one to resume. The outer routines stay suspended until it ends.
Routine::promise_type& LeafOf(Routine::Handle root) {
    Routine::promise_type* leaf = &root.promise();
    while (leaf->child != nullptr) {
        leaf = leaf->child;
    }
    return *leaf;
}

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}

bool RoutineScheduler::OnStack(std::uint64_t id) const {
    return std::find(stack_.begin(), stack_.end(), id) != stack_.end();
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

std::int64_t RoutineScheduler::frame() const {
    return time_.frameCount();
}
double RoutineScheduler::scaledTime() const {
    return time_.time();
}
double RoutineScheduler::realTime() const {
    return time_.realtimeSinceStartup();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) {
        // An invalid routine gives the zero handle, which matches no entry because ids start at 1.
        return {};
    }
    if (!owner.gameObject().activeInHierarchy()) {
        log_.Error("Routine: cannot start a routine on inactive object \"{}\"", owner.gameObject().name());
        return {};
    }
    // From here the entry owns the frame; on the early returns above, the Routine parameter still
    // destroys it.
    Routine::Handle root = routine.release();
    root.promise().scheduler = this;
    const std::uint64_t id = nextId_++;
    // Added before the first step, so that code run by the routine can already find its own entry,
    // for instance to stop it.
    entries_.push_back(Entry{id, &owner, root, false});
    const std::size_t index = entries_.size() - 1;
    // The routine may finish within this first step; the caller then gets a handle for which
    // Running() is false.
    if (!Resume(entries_[index], root)) {
        Release(entries_[index]);
        if (ticking_ == 0 && stack_.empty()) {
            Sweep();
        }
    }
    return RoutineHandle{id};
}

bool RoutineScheduler::Resume(Entry& entry, Routine::Handle leaf) {
    const std::uint64_t id = entry.id;
    {
        stack_.push_back(id);
        // An exception in the routine does not come out here: the promise stores it, so the id is
        // popped as usual.
        leaf.resume();
        stack_.pop_back();
    }
    // The vector may have grown while the routine ran; find the entry again by id.
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    // Tested before done(), so a routine stopped during its own step ends without a report, even
    // if it threw afterwards.
    if (it == entries_.end() || it->stopped) {
        return false;
    }
    if (it->root.done()) {
        Report(*it, it->root.promise().error);
        return false;
    }
    return true;
}

bool RoutineScheduler::Ready(Routine::promise_type& leaf) {
    const Routine::Wait& wait = leaf.wait;
    switch (wait.kind) {
        case Routine::Wait::Kind::None:
            return true;
        case Routine::Wait::Kind::Frame:
            // Strictly greater: a wait holding frame 7 is ready from frame 8 on.
            return time_.frameCount() > wait.frame;
        case Routine::Wait::Kind::Scaled:
            return time_.time() >= wait.until;
        case Routine::Wait::Kind::Realtime:
            return time_.realtimeSinceStartup() >= wait.until;
        case Routine::Wait::Kind::Until:
            // An empty predicate counts as true; calling it would throw std::bad_function_call.
            return !wait.predicate || wait.predicate();
    }
    return true;
}

void RoutineScheduler::Tick() {
    ++ticking_;
    // Routines started during this tick land past count and have already had their first step in
    // Start(), so they wait for the next tick. Sweep() is held back by ticking_, which keeps the
    // indexes valid as entries_ grows.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || !entries_[i].root) {
            continue;
        }
        Routine::promise_type& leaf = LeafOf(entries_[i].root);
        bool ready = false;
        try {
            ready = Ready(leaf);
        } catch (...) {
            // The predicate threw outside the coroutine, so its promise holds no error; the
            // exception is reported here and the routine ends.
            Report(entries_[i], std::current_exception());
            Release(entries_[i]);
            continue;
        }
        if (!ready) {
            continue;
        }
        // Cleared before resuming, because the step may store the next wait in this same promise
        // and clearing later would wipe it.
        leaf.wait = {};
        if (!Resume(entries_[i], Routine::Handle::from_promise(leaf))) {
            Release(entries_[i]);
        }
    }
    --ticking_;
    if (ticking_ == 0) {
        Sweep();
    }
}

void RoutineScheduler::Report(const Entry& entry, std::exception_ptr error) {
    // A null error means the routine ended normally.
    if (!error) {
        return;
    }
    const std::string name = entry.owner != nullptr ? entry.owner->gameObject().name() : std::string("?");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log_.Write(LogKind::Exception, fmt::format("{}: {}", name, e.what()), CaptureStackTrace(1));
    } catch (...) {
        log_.Write(LogKind::Exception, fmt::format("{}: unknown exception in a routine", name),
                   CaptureStackTrace(1));
    }
}

// Marks the entry stopped and destroys its frame unless its code is running now. A routine that
// stops itself is only marked at first; when its step returns, Resume() gives false and the
// caller's second Release() destroys the frame.
void RoutineScheduler::Release(Entry& entry) {
    entry.stopped = true;
    if (entry.root && !OnStack(entry.id)) {
        // Destroying the root also destroys the routines it awaits, since each ChildAwaiter owns
        // its child's frame.
        entry.root.destroy();
        entry.root = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& entry : entries_) {
        if (entry.id == handle.id && !entry.stopped) {
            Release(entry);
        }
    }
    if (ticking_ == 0 && stack_.empty()) {
        Sweep();
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == &owner && !entry.stopped) {
            Release(entry);
        }
    }
    if (ticking_ == 0 && stack_.empty()) {
        Sweep();
    }
}

void RoutineScheduler::StopEverything() {
    for (Entry& entry : entries_) {
        if (entry.root) {
            entry.root.destroy();
            entry.root = {};
        }
        entry.stopped = true;
    }
    entries_.clear();
}

void RoutineScheduler::Sweep() {
    for (Entry& entry : entries_) {
        if (entry.stopped && entry.root && !OnStack(entry.id)) {
            entry.root.destroy();
            entry.root = {};
        }
    }
    // Stopped entries that still have a frame stay listed, as their code is on the stack.
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.root; });
}

bool RoutineScheduler::Running(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace kiln
