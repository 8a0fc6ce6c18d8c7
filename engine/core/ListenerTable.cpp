#include "engine/core/ListenerTable.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kiln {

ListenerTable::Walk::Walk(std::shared_ptr<ListenerTable> table)
    : table_(std::move(table)), count_(table_->slots_.size()) {
    ++table_->walks_;
}

ListenerTable::Walk::~Walk() {
    if (--table_->walks_ == 0) {
        table_->DropRemoved();
    }
}

ListenerTable::Slot* ListenerTable::Walk::at(std::size_t index) const {
    Slot* slot = table_->slots_[index].get();
    return slot->connected ? slot : nullptr;
}

Connection ListenerTable::Add(std::unique_ptr<Slot> slot) {
    slot->id = nextId_++;
    const std::uint64_t id = slot->id;
    slots_.push_back(std::move(slot));
    ++live_;
    return Connection(weak_from_this(), id);
}

void ListenerTable::Remove(std::uint64_t id) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [id](const std::unique_ptr<Slot>& slot) {
        return slot->id == id && slot->connected;
    });
    if (it == slots_.end()) {
        return;
    }
    (*it)->connected = false;
    --live_;
    if (walks_ == 0) {
        // Out of the list before it dies: its listener's captures may disconnect others as they go.
        const std::unique_ptr<Slot> gone = std::move(*it);
        slots_.erase(it);
    }
}

void ListenerTable::RemoveAll() {
    for (const std::unique_ptr<Slot>& slot : slots_) {
        slot->connected = false;
    }
    live_ = 0;
    if (walks_ == 0) {
        DropRemoved();
    }
}

bool ListenerTable::Contains(std::uint64_t id) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [id](const std::unique_ptr<Slot>& slot) { return slot->id == id && slot->connected; });
}

void ListenerTable::DropRemoved() {
    std::vector<std::unique_ptr<Slot>> gone;
    auto kept = std::stable_partition(slots_.begin(), slots_.end(),
                                      [](const std::unique_ptr<Slot>& slot) { return slot->connected; });
    std::move(kept, slots_.end(), std::back_inserter(gone));
    slots_.erase(kept, slots_.end());
}

}  // namespace kiln
