/*
 * Ties a listener's removal to a handle through a weak pointer and an id, so a handle that
 * outlives its table simply does nothing.
 */
#include "engine/core/Connection.h"

#include <utility>

#include "engine/core/ListenerTable.h"

namespace kiln {

Connection::Connection(std::weak_ptr<ListenerTable> table, std::uint64_t id)
    : table_(std::move(table)), id_(id) {}

Connection::Connection(Connection&& other) noexcept
    : table_(std::move(other.table_)), id_(std::exchange(other.id_, 0)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        // The listener held so far must go first, or it would stay in the table with no handle to
        // remove it.
        Disconnect();
        table_ = std::move(other.table_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Connection::~Connection() {
    Disconnect();
}

void Connection::Disconnect() {
    if (const std::shared_ptr<ListenerTable> table = table_.lock()) {
        table->Remove(id_);
    }
    table_.reset();
    id_ = 0;
}

bool Connection::connected() const {
    const std::shared_ptr<ListenerTable> table = table_.lock();
    return table != nullptr && table->Contains(id_);
}

}  // namespace kiln
