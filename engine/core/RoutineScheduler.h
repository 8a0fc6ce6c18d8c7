#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace kiln {

class Component;
class Log;
class Time;

// Runs every routine of one Engine at the routine stage of the frame, in the order they were started.
// A routine ends with its component's destruction or its object's deactivation; a routine that throws
// is logged as an Exception and ends.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void StopEverything();
    void Tick();

    bool Running(RoutineHandle handle) const;
    std::size_t count() const;

    // For the awaitables: the frame and clocks at the moment a routine suspends.
    std::int64_t frame() const;
    double scaledTime() const;
    double realTime() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle root;
        bool stopped = false;
    };

    bool Ready(Routine::promise_type& leaf);
    // Runs one step of the entry; false when the entry is finished.
    bool Resume(Entry& entry, Routine::Handle leaf);
    void Report(const Entry& entry, std::exception_ptr error);
    void Release(Entry& entry);
    void Sweep();
    bool OnStack(std::uint64_t id) const;

    const Time& time_;
    Log& log_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::vector<std::uint64_t> stack_;  // routines whose code is running now, innermost last
    int ticking_ = 0;
};

}  // namespace kiln
